'use strict';
// The playground: the source on the left, what cssformat makes of it on the right,
// formatted in the page by the library built for WebAssembly (cssformat-wasm.wasm,
// behind the Node package's own format in cssformat.js). The preset, the line ends, the
// compat choice and every setting are controls made from the package's option table;
// the settings given and the source are kept in the address (#preset=compact&
// indent-width=2&css=...), so that a link shows the same case. Settings are kept as the
// command's words ("on", "tab", "unlimited"), which the package takes as they are and
// the .cssformatrc shown takes too.

(function () {
  const SAMPLE = `/* A small style sheet: edit it, or paste your own. */
@media screen and (min-width:600px){.card{padding:8px 16px;margin:0 auto}}
.card>h2,.card>h3{font-family:Georgia,serif;color:#FF0000;border-top:1px solid red}
a:hover{color:rgb(0,128,255);text-decoration:underline}
`;
  // The dialects the library formats; SCSS and Less join this list when it has them.
  const DIALECTS = [{ value: 'css', label: 'CSS' }];
  const LINE_ENDINGS = ['auto', 'lf', 'crlf'];
  const DEBOUNCE_MS = 150;
  const UNLIMITED = 2 ** 32 - 1;

  const $ = (id) => document.getElementById(id);
  const elements = {
    preset: $('preset'), dialect: $('dialect'), lineEndings: $('line-endings'), compat: $('compat'),
    settings: $('settings'), source: $('source'), gutter: $('gutter'), output: $('output'),
    problems: $('problems'), rc: $('rc'), status: $('status'),
  };

  let formatter = null;
  let controls = new Map(); // setting name -> {row, input, label}
  // What the page shows: the preset and the rest, and the settings given (name -> word).
  const state = { preset: 'expanded', lineEndings: 'auto', compat: false, dialect: 'css', given: new Map() };

  function option(select, value, label = value) {
    const item = document.createElement('option');
    item.value = value;
    item.textContent = label;
    select.append(item);
  }

  // The word for a setting's value as the preset holds it (a number in the options).
  function wordFor(row, number) {
    if (row.kind === 'flag') return (number & 0xff) !== 0 ? 'on' : 'off';
    const named = Object.entries(row.names).find(([, value]) => value === number);
    if (named) return named[0];
    if (row.kind === 'length' && number === UNLIMITED) return 'unlimited';
    if (row.kind === 'character' && number > 32 && number < 127) return String.fromCharCode(number);
    return String(number);
  }

  // One control for a setting, by its kind in the option table.
  function makeControl(row) {
    const label = document.createElement('label');
    label.dataset.setting = row.name;
    const name = document.createElement('span');
    name.textContent = row.name;
    label.append(name);
    let input;
    if (row.kind === 'flag') {
      input = document.createElement('input');
      input.type = 'checkbox';
    } else if (row.kind === 'choice' || row.kind === 'character') {
      input = document.createElement('select');
      for (const word of Object.keys(row.names)) option(input, word);
    } else {
      input = document.createElement('input');
      input.type = row.kind === 'number' ? 'number' : 'text';
      if (row.kind === 'number') {
        input.min = String(Math.max(row.minimum, -100));
        input.step = '1';
      } else {
        input.placeholder = 'unlimited or a number';
      }
    }
    input.id = `setting-${row.name}`;
    input.name = row.name;
    label.title = row.help || `--${row.name}`;
    label.append(input);
    input.addEventListener(row.kind === 'flag' || input.tagName === 'SELECT' ? 'change' : 'input', () => {
      state.given.set(row.name, controlWord(row, input));
      update(true);
    });
    return { row, input, label };
  }

  function controlWord(row, input) {
    if (row.kind === 'flag') return input.checked ? 'on' : 'off';
    return input.value.trim();
  }

  function showControl({ row, input, label }, word) {
    if (row.kind === 'flag') input.checked = word === 'on';
    else if (input.tagName === 'SELECT') {
      if (![...input.options].some((item) => item.value === word)) option(input, word);
      input.value = word;
    } else if (document.activeElement !== input) input.value = word;
    label.classList.toggle('changed', state.given.has(row.name));
  }

  function buildControls() {
    for (const preset of formatter.PRESETS) option(elements.preset, preset);
    for (const { value, label } of DIALECTS) option(elements.dialect, value, label);
    for (const endings of LINE_ENDINGS) option(elements.lineEndings, endings);
    controls = new Map(formatter.SETTINGS.map((row) => [row.name, makeControl(row)]));
    for (const control of controls.values()) elements.settings.append(control.label);
  }

  function showControls() {
    elements.preset.value = state.preset;
    elements.dialect.value = state.dialect;
    elements.lineEndings.value = state.lineEndings;
    elements.compat.checked = state.compat;
    const fromPreset = formatter.presetSettings(state.preset);
    for (const control of controls.values()) {
      showControl(control, state.given.get(control.row.name) ?? wordFor(control.row, fromPreset[control.row.key]));
    }
  }

  // ---- the address --------------------------------------------------------------------

  function readAddress() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const byName = new Map();
    for (const row of formatter.SETTINGS) {
      byName.set(row.name, row.name);
      if (row.alias) byName.set(row.alias, row.name);
    }
    state.given.clear();
    for (const [key, value] of fields) {
      if (key === 'preset' && formatter.PRESETS.includes(value)) state.preset = value;
      else if (key === 'line-endings' && LINE_ENDINGS.includes(value)) state.lineEndings = value;
      else if (key === 'compat') state.compat = value === 'on';
      else if (key === 'dialect' && DIALECTS.some((dialect) => dialect.value === value)) state.dialect = value;
      else if (byName.has(key)) state.given.set(byName.get(key), value);
    }
    elements.source.value = fields.has('css') ? fields.get('css') : SAMPLE;
  }

  function settingsFields() {
    const fields = [['preset', state.preset]];
    if (state.lineEndings !== 'auto') fields.push(['line-endings', state.lineEndings]);
    if (state.compat) fields.push(['compat', 'on']);
    if (state.dialect !== 'css') fields.push(['dialect', state.dialect]);
    for (const row of formatter.SETTINGS) {
      if (state.given.has(row.name)) fields.push([row.name, state.given.get(row.name)]);
    }
    return fields;
  }

  function writeAddress() {
    const fields = new URLSearchParams(settingsFields());
    fields.set('css', elements.source.value);
    history.replaceState(null, '', `#${fields.toString()}`);
  }

  // The settings as a .cssformatrc says them (compat is the command's option, not a key).
  function configText() {
    const lines = ['# .cssformatrc made by the cssformat playground'];
    for (const [key, value] of settingsFields()) {
      if (key === 'compat' || key === 'dialect') continue;
      lines.push(`${key} = ${value}`);
    }
    if (state.compat) lines.push('# and run the command with --compat');
    return `${lines.join('\n')}\n`;
  }

  // ---- formatting ---------------------------------------------------------------------

  function formatOptions() {
    const options = { preset: state.preset, lineEndings: state.lineEndings, compat: state.compat };
    for (const row of formatter.SETTINGS) {
      if (state.given.has(row.name)) options[row.key] = state.given.get(row.name);
    }
    return options;
  }

  function showGutter(marks) {
    const count = elements.source.value.split('\n').length;
    const lines = [];
    for (let line = 1; line <= count; line += 1) {
      const mark = marks.get(line);
      lines.push(mark ? `<span class="${mark}" data-line="${line}">${line}</span>` : `<span data-line="${line}">${line}</span>`);
    }
    elements.gutter.innerHTML = lines.join('\n');
    elements.gutter.scrollTop = elements.source.scrollTop;
  }

  // The index in the text of a UTF-8 byte offset into it.
  function indexOfByte(text, offset) {
    let bytes = 0;
    let index = 0;
    while (index < text.length && bytes < offset) {
      const code = text.codePointAt(index);
      bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
      index += code < 0x10000 ? 1 : 2;
    }
    return index;
  }

  // Selects the offending text of a problem in the source: its bytes where the library
  // gives them, else the start of its line.
  function goTo({ line, offset, length }) {
    const text = elements.source.value;
    let start;
    let end;
    if (offset >= 0) {
      start = indexOfByte(text, offset);
      end = length > 0 ? start + indexOfByte(text.slice(start), length) : start;
    } else {
      const lines = text.split('\n');
      start = lines.slice(0, line - 1).reduce((at, lineText) => at + lineText.length + 1, 0);
      end = start;
    }
    elements.source.focus();
    elements.source.setSelectionRange(start, end);
  }

  function showProblems(problems) {
    elements.problems.replaceChildren(...problems.map((problem) => {
      const { severity, line, column, message } = problem;
      const item = document.createElement('li');
      item.className = severity;
      item.dataset.line = String(line);
      const place = document.createElement('button');
      place.type = 'button';
      place.textContent = `${line}:${column}`;
      place.addEventListener('click', () => goTo(problem));
      item.append(place, ` ${severity}: ${message}`);
      return item;
    }));
    showGutter(new Map(problems.map(({ line, severity }) => [line, severity])));
  }

  function formatNow() {
    const started = performance.now();
    const problems = [];
    try {
      const { output, warnings } = formatter.formatWithWarnings(elements.source.value, formatOptions());
      elements.output.textContent = output;
      elements.output.classList.remove('failed');
      for (const warning of warnings) problems.push({ severity: 'warning', ...warning });
      elements.status.textContent = `formatted in ${(performance.now() - started).toFixed(1)} ms`;
    } catch (error) {
      elements.output.classList.add('failed');
      if (error instanceof formatter.CssSyntaxError) {
        problems.push({ severity: 'error', line: error.line, column: error.column, offset: error.offset,
          length: error.length, message: error.reason });
        elements.output.textContent = `(not formatted: ${error.message})`;
        elements.status.textContent = 'syntax error';
      } else {
        elements.output.textContent = `(not formatted: ${error.message})`;
        elements.status.textContent = 'settings refused';
      }
    }
    showProblems(problems);
    elements.output.dataset.formatted = String((Number(elements.output.dataset.formatted) || 0) + 1);
  }

  let pending = 0;
  function update(now) {
    clearTimeout(pending);
    showControls();
    elements.rc.textContent = configText();
    writeAddress();
    if (now) formatNow();
    else pending = setTimeout(formatNow, DEBOUNCE_MS);
  }

  async function copy(text, button) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    const label = button.textContent;
    button.textContent = 'Copied';
    setTimeout(() => { button.textContent = label; }, 1000);
  }

  function listen() {
    elements.source.addEventListener('input', () => update(false));
    elements.source.addEventListener('scroll', () => { elements.gutter.scrollTop = elements.source.scrollTop; });
    elements.preset.addEventListener('change', () => { state.preset = elements.preset.value; update(true); });
    elements.dialect.addEventListener('change', () => { state.dialect = elements.dialect.value; update(true); });
    elements.lineEndings.addEventListener('change', () => { state.lineEndings = elements.lineEndings.value; update(true); });
    elements.compat.addEventListener('change', () => { state.compat = elements.compat.checked; update(true); });
    $('reset').addEventListener('click', () => { state.given.clear(); update(true); });
    $('copy-output').addEventListener('click', (event) => copy(elements.output.textContent, event.target));
    $('copy-rc').addEventListener('click', (event) => copy(elements.rc.textContent, event.target));
    $('copy-link').addEventListener('click', (event) => copy(location.href, event.target));
    window.addEventListener('hashchange', () => {
      if (`#${new URLSearchParams([...settingsFields(), ['css', elements.source.value]])}` === location.hash) return;
      readAddress();
      update(true);
    });
  }

  async function start() {
    elements.status.textContent = 'loading…';
    const response = await fetch('cssformat-wasm.wasm');
    if (!response.ok) throw new Error(`cssformat-wasm.wasm: ${response.status} ${response.statusText}`);
    const bytes = new Uint8Array(await response.arrayBuffer());
    formatter = window.cssformat.createFormatter(window.createCssformatModule, bytes);
    buildControls();
    readAddress();
    listen();
    update(true);
    document.body.dataset.ready = 'true';
  }

  start().catch((error) => {
    elements.status.textContent = `cssformat could not start: ${error.message} (run scripts/build-wasm.sh)`;
    document.body.dataset.ready = 'failed';
  });
})();
