'use strict';
// The SCSS compile oracle's work (scripts/check-scss-oracle.sh starts it):
//   node scss-oracle.js CSSFORMAT CORPUS WORK PACKAGE_LIST [PACKAGE...]
// sass, postcss and postcss-scss are found through NODE_PATH.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const sass = require('sass');
const postcssScss = require('postcss-scss');

const [command, corpus, work, packageList, ...only] = process.argv.slice(2);
const PRESETS = ['expanded', 'compressed'];

function walk(folder, keep, found = []) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) walk(full, keep, found);
    else if (entry.isFile() && keep(entry.name)) found.push(full);
  }
  return found;
}

// Runs the command on the files, a batch at a time; the files it names on its standard
// output (--check) and the ones it refused (named at the start of an error line).
function runCommand(args, files) {
  const listed = new Set();
  const failed = new Map();
  for (let at = 0; at < files.length; at += 200) {
    const batch = files.slice(at, at + 200);
    const run = spawnSync(command, ['--no-config', '--no-code-frame', '--jobs=4', ...args, ...batch],
      { encoding: 'utf8', maxBuffer: 1 << 28 });
    for (const line of run.stdout.split('\n')) if (line) listed.add(line);
    for (const line of run.stderr.split('\n')) {
      const match = /^(.*?):(\d+:\d+: )?error: (.*)$/.exec(line);
      if (match && batch.includes(match[1])) failed.set(match[1], line);
    }
  }
  return { listed, failed };
}

// What postcss-scss reads of a sheet, whitespace aside: the node kinds, selectors, names,
// values and parameters with their whitespace runs made one blank and left out next to
// punctuation, comments as their trimmed text (or none).
function squeeze(text, selector) {
  let out = text.replace(/\s+/g, ' ');
  out = out.replace(selector ? / ?([,;:(){}\[\]>~+]) ?/g : / ?([,;:(){}\[\]]) ?/g, '$1');
  return out.trim();
}
function withoutComments(text) {
  return text.replace(/\/\*[\s\S]*?\*\//g, ' ').replace(/(^|[^:])\/\/[^\n]*/g, '$1 ');
}
function tree(source, keepComments) {
  const strip = (text) => (keepComments ? text : withoutComments(text));
  const read = (node) => {
    const out = { type: node.type };
    if (node.type === 'decl') {
      out.prop = squeeze(strip(node.prop), false);
      out.value = squeeze(strip(node.value), false);
      out.important = Boolean(node.important);
      out.nested = Boolean(node.isNested);
    } else if (node.type === 'rule') {
      out.selector = squeeze(strip(node.selector), true);
    } else if (node.type === 'atrule') {
      out.name = node.name;
      out.params = squeeze(strip(node.params), false);
    } else if (node.type === 'comment') {
      out.text = node.text.replace(/\s+/g, ' ').trim();
    }
    if (node.nodes) out.nodes = node.nodes.filter((child) => keepComments || child.type !== 'comment').map(read);
    return out;
  };
  return JSON.stringify(read(postcssScss.parse(source)));
}

function compile(file, loadPath, style) {
  try {
    return sass.compile(file, { loadPaths: [loadPath], style, logger: sass.Logger.silent, quietDeps: true }).css;
  } catch (error) {
    return null;
  }
}

const packages = [];
for (const line of fs.readFileSync(packageList, 'utf8').split('\n')) {
  const [name, spec] = line.trim().split(/\s+/);
  if (!name || name.startsWith('#')) continue;
  if (only.length > 0 && !only.includes(name)) continue;
  const main = spec.slice(0, spec.lastIndexOf('@'));
  const modules = path.join(corpus, name, 'node_modules');
  if (!fs.existsSync(modules)) continue;
  const sheets = walk(modules, (file) => file.endsWith('.scss'));
  if (sheets.length > 0) packages.push({ name, main, modules, sheets });
}

let failures = 0;
const rows = [];
for (const { name, main, modules, sheets } of packages) {
  const row = { name, files: sheets.length, accepted: {}, settled: {}, trees: {}, entries: 0, compiled: 0, same: {} };
  const copies = {};
  for (const preset of PRESETS) {
    const copy = path.join(work, name, preset);
    for (const file of walk(modules, (f) => /\.(scss|sass|css)$/.test(f))) {
      const target = path.join(copy, path.relative(modules, file));
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.copyFileSync(file, target);
    }
    copies[preset] = copy;
    const files = sheets.map((file) => path.join(copy, path.relative(modules, file)));
    const formatted = runCommand([`--preset=${preset}`, '-i'], files);
    row.accepted[preset] = files.length - formatted.failed.size;
    for (const message of formatted.failed.values()) {
      failures++;
      console.error(`${name} ${preset}: refused: ${message}`);
    }
    const again = runCommand([`--preset=${preset}`, '--check'], files);
    row.settled[preset] = files.length - again.listed.size - again.failed.size;
    for (const file of again.listed) {
      failures++;
      console.error(`${name} ${preset}: formatting again changes ${path.relative(copy, file)}`);
    }
    let sameTrees = 0;
    for (const file of sheets) {
      const copied = path.join(copy, path.relative(modules, file));
      let same = false;
      try {
        same = tree(fs.readFileSync(file, 'utf8'), preset === 'expanded')
          === tree(fs.readFileSync(copied, 'utf8'), preset === 'expanded');
      } catch (error) {
        same = false;
      }
      if (same) sameTrees++;
      else {
        failures++;
        console.error(`${name} ${preset}: postcss-scss reads another tree from ${path.relative(modules, file)}`);
      }
    }
    row.trees[preset] = sameTrees;
  }
  const entries = sheets.filter((file) => path.relative(modules, file).split(path.sep)[0] === main.split('/')[0]
    && path.relative(modules, file).startsWith(main + path.sep) && !path.basename(file).startsWith('_'));
  row.entries = entries.length;
  for (const preset of PRESETS) row.same[preset] = 0;
  for (const file of entries) {
    const style = (preset) => (preset === 'compressed' ? 'compressed' : 'expanded');
    const originals = {};
    for (const preset of PRESETS) originals[preset] = compile(file, modules, style(preset));
    if (originals.expanded === null) continue;
    row.compiled++;
    for (const preset of PRESETS) {
      const copied = path.join(copies[preset], path.relative(modules, file));
      const css = compile(copied, copies[preset], style(preset));
      if (css === originals[preset]) row.same[preset]++;
      else {
        failures++;
        console.error(`${name} ${preset}: ${path.relative(modules, file)} compiles to other CSS`
          + (css === null ? ' (does not compile)' : ''));
      }
    }
  }
  rows.push(row);
  fs.rmSync(path.join(work, name), { recursive: true, force: true });
}

const header = ['package', 'files', 'accepted e/c', 'settled e/c', 'same tree e/c', 'entries', 'compiled',
  'same CSS e/c'];
const table = rows.map((r) => [r.name, r.files, `${r.accepted.expanded}/${r.accepted.compressed}`,
  `${r.settled.expanded}/${r.settled.compressed}`, `${r.trees.expanded}/${r.trees.compressed}`, r.entries, r.compiled,
  `${r.same.expanded}/${r.same.compressed}`]);
const sum = (key, preset) => rows.reduce((total, r) => total + (preset ? r[key][preset] : r[key]), 0);
table.push(['all', sum('files'), `${sum('accepted', 'expanded')}/${sum('accepted', 'compressed')}`,
  `${sum('settled', 'expanded')}/${sum('settled', 'compressed')}`, `${sum('trees', 'expanded')}/${sum('trees', 'compressed')}`,
  sum('entries'), sum('compiled'), `${sum('same', 'expanded')}/${sum('same', 'compressed')}`]);
const widths = header.map((title, i) => Math.max(title.length, ...table.map((cells) => String(cells[i]).length)));
for (const cells of [header, ...table]) console.log(cells.map((cell, i) => String(cell).padEnd(widths[i])).join('  '));
console.log(failures === 0 ? 'scss oracle: every check holds' : `scss oracle: ${failures} failures`);
process.exit(failures === 0 ? 0 : 1);
