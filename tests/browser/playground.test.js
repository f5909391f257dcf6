'use strict';
// The playground in a real browser: Chromium, headless, driven by playwright-core (from
// the test cache, scripts/run-browser-tests.sh installs both), on the page served from
// playground/ on this machine with every other request refused and counted. The page
// loads with a control for every setting; what it shows for a sheet typed into it is the
// command's output for the same settings byte for byte; changing a setting formats
// again; a syntax error is shown at its line with the command's message; a link with
// settings and source in the address restores them. Screenshots of each step go to
// CSSFORMAT_SCREENSHOTS (build-wasm/screenshots/).

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');

const ROOT = path.resolve(__dirname, '..', '..');
const PLAYGROUND = path.join(ROOT, 'playground');
const COMMAND = process.env.CSSFORMAT_COMMAND || path.join(ROOT, 'build', 'cssformat');
const SCREENSHOTS = process.env.CSSFORMAT_SCREENSHOTS || path.join(ROOT, 'build-wasm', 'screenshots');
const { chromium } = require(require.resolve('playwright-core', { paths: [process.env.CSSFORMAT_PLAYWRIGHT] }));
const { SETTINGS } = require(path.join(ROOT, 'bindings', 'node', 'lib', 'settings'));

const TYPES = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// The playground folder as a static server does it.
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
    const file = path.join(PLAYGROUND, path.normalize(name));
    if (!file.startsWith(PLAYGROUND) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the command writes for the source under the settings (the page's words): the
// output and the warnings' lines, or the error's line.
function command(source, settings) {
  const args = ['--no-config', '--no-code-frame', ...Object.entries(settings).map(([name, value]) => `--${name}=${value}`), '-'];
  const run = spawnSync(COMMAND, args, { input: source, encoding: 'utf8' });
  if (run.status === 0) return { output: run.stdout, warnings: run.stderr.split('\n').filter(Boolean) };
  return { error: run.stderr.split('\n')[0] };
}

function browserPath() {
  if (process.env.CSSFORMAT_CHROMIUM) return process.env.CSSFORMAT_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      if (fs.existsSync(path.join(folder, name))) return path.join(folder, name);
    }
  }
  throw new Error('no chromium on the PATH (set CSSFORMAT_CHROMIUM)');
}

describe('the playground in Chromium', () => {
  let server;
  let browser;
  let page;
  let base;
  const refused = [];
  const failures = [];

  before(async () => {
    fs.mkdirSync(SCREENSHOTS, { recursive: true });
    server = await serve();
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await chromium.launch({
      executablePath: browserPath(),
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    page = await browser.newPage({ viewport: { width: 1400, height: 800 } });
    page.on('pageerror', (error) => failures.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') failures.push(message.text()); });
    await page.route('**/*', (route) => {
      if (route.request().url().startsWith(base)) return route.continue();
      refused.push(route.request().url());
      return route.abort();
    });
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  // Waits for the page to format after what action does.
  async function formatted(action) {
    const before = Number(await page.locator('#output').getAttribute('data-formatted')) || 0;
    await action();
    await page.waitForFunction((count) => Number(document.querySelector('#output').dataset.formatted) > count, before);
  }

  const output = () => page.locator('#output').evaluate((element) => element.textContent);
  const shot = (name) => page.screenshot({ path: path.join(SCREENSHOTS, `${name}.png`), fullPage: true });

  it('loads with a control for every setting, from the folder alone', async () => {
    await page.goto(base);
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.locator('#settings label').count(), SETTINGS.length);
    for (const row of SETTINGS) assert.equal(await page.locator(`#setting-${row.name}`).count(), 1, row.name);
    assert.equal(await output(), command(await page.inputValue('#source'), { preset: 'expanded' }).output);
    await shot('loaded');
  });

  it('shows the command\'s output for a sheet typed into it', async () => {
    const typed = '@media print{a{color:#FF0000;margin:0 0 0 0}}\nb>i , u{padding:1px}';
    await page.fill('#source', '');
    await formatted(() => page.locator('#source').pressSequentially(typed, { delay: 2 }));
    await page.waitForTimeout(300);
    assert.equal(await output(), command(typed, { preset: 'expanded' }).output);
    // A whole sheet of the repository (a text area holds LF line ends only).
    const sheet = fs.readFileSync(path.join(ROOT, 'examples', 'sample.css'), 'utf8');
    await formatted(() => page.fill('#source', sheet));
    assert.equal(await output(), command(sheet, { preset: 'expanded' }).output);
    await shot('typed');
  });

  it('formats again when a setting changes, and writes its .cssformatrc', async () => {
    const sheet = await page.inputValue('#source');
    await formatted(() => page.selectOption('#preset', 'compact'));
    assert.equal(await output(), command(sheet, { preset: 'compact' }).output);
    await formatted(() => page.fill('#setting-indent-width', '2'));
    await formatted(() => page.uncheck('#setting-keep-comments'));
    await formatted(() => page.selectOption('#setting-colour-notation', 'hex'));
    await formatted(() => page.selectOption('#line-endings', 'crlf'));
    const settings = { preset: 'compact', 'line-endings': 'crlf', 'indent-width': '2', 'keep-comments': 'off',
      'colour-notation': 'hex' };
    assert.equal(await output(), command(sheet, settings).output);
    const rc = await page.locator('#rc').textContent();
    for (const [name, value] of Object.entries(settings)) assert.match(rc, new RegExp(`^${name} = ${value}$`, 'm'));
    await shot('settings');
  });

  it('shows a syntax error at its line with the message', async () => {
    const broken = 'a { color: red }\nb {\n  margin: 0;\n';
    await formatted(() => page.fill('#source', broken));
    const expected = command(broken, { preset: 'compact' }).error;
    const [, line, column, message] = /^<stdin>:(\d+):(\d+): error: (.*)$/.exec(expected);
    const problem = page.locator('#problems li.error');
    assert.equal(await problem.count(), 1);
    assert.equal(await problem.getAttribute('data-line'), line);
    assert.equal(await problem.textContent(), `${line}:${column} error: ${message}`);
    assert.equal(await page.locator('#gutter span.error').getAttribute('data-line'), line);
    await shot('error');
    // Its place selects the offending text, found by its bytes after a two-byte letter.
    await formatted(() => page.fill('#source', 'p{}\né{color:red}}\n'));
    await page.click('#problems li.error button');
    assert.equal(await page.locator('#source').evaluate((area) => area.value.slice(area.selectionStart, area.selectionEnd)), '}');
  });

  it('shows the likely mistakes the command warns of at their lines, with the output', async () => {
    const sheet = 'a {\n  color: red !importnt;\n}\n.b..c { margin: 0 }\n';
    await formatted(() => page.click('#reset'));
    await formatted(() => page.selectOption('#line-endings', 'auto'));
    await formatted(() => page.fill('#source', sheet));
    const expected = command(sheet, { preset: 'compact' });
    assert.equal(await output(), expected.output);
    const shown = await page.locator('#problems li.warning').allTextContents();
    assert.equal(shown.length, expected.warnings.length);
    assert.ok(shown.length > 0);
    expected.warnings.forEach((line, index) => {
      const [, place, message] = /^<stdin>:(\d+:\d+): warning: (.*)$/.exec(line);
      assert.equal(shown[index], `${place} warning: ${message}`);
    });
    const marked = await page.locator('#gutter span.warning').evaluateAll((spans) => spans.map((span) => span.dataset.line));
    assert.deepEqual(marked, [...new Set(expected.warnings.map((line) => /^<stdin>:(\d+):/.exec(line)[1]))]);
    await shot('warnings');
  });

  it('restores the settings and the source from a link', async () => {
    const source = 'a{color:red;/* note */margin:0}\n\n\nb{}';
    const link = `${base}#${new URLSearchParams({
      preset: 'compressed', 'keep-comments': 'on', 'omit-last-semicolon': 'off', css: source })}`;
    const fresh = await browser.newPage({ viewport: { width: 1400, height: 800 } });
    try {
      await fresh.route('**/*', (route) => (route.request().url().startsWith(base) ? route.continue() : route.abort()));
      await fresh.goto(link);
      await fresh.waitForSelector('body[data-ready="true"]');
      assert.equal(await fresh.inputValue('#preset'), 'compressed');
      assert.equal(await fresh.isChecked('#setting-keep-comments'), true);
      assert.equal(await fresh.isChecked('#setting-omit-last-semicolon'), false);
      assert.equal(await fresh.inputValue('#source'), source);
      assert.equal(await fresh.locator('#output').evaluate((element) => element.textContent),
        command(source, { preset: 'compressed', 'keep-comments': 'on', 'omit-last-semicolon': 'off' }).output);
      await fresh.screenshot({ path: path.join(SCREENSHOTS, 'link.png'), fullPage: true });
    } finally {
      await fresh.close();
    }
  });

  it('asked for nothing beyond the page and reported no script error', () => {
    assert.deepEqual(refused, []);
    assert.deepEqual(failures, []);
  });
});
