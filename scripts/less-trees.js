// Reads each named .less file of two folders with postcss-less and compares the trees
// apart from whitespace: a blank that only parts a token from punctuation, or a run of
// blanks in place of one, is no difference; with "drop", comments are left out of both.
// Prints a line for each file whose trees differ, then "same N".
//
//   node scripts/less-trees.js keep|drop ORIGINAL-FOLDER FORMATTED-FOLDER FILE...
'use strict';
const fs = require('fs');
const path = require('path');
const lessSyntax = require('postcss-less');

const [comments, originalFolder, formattedFolder, ...files] = process.argv.slice(2);

// Blanks are kept inside strings and dropped next to punctuation elsewhere.
function settle(text) {
  if (typeof text !== 'string')
    return text;
  let out = '';
  let quote = null;
  let blank = false;
  const punctuation = ',>+~():;/*={}[]!';
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quote !== null) {
      out += c;
      if (c === '\\' && i + 1 < text.length)
        out += text[++i];
      else if (c === quote)
        quote = null;
      continue;
    }
    if (/\s/.test(c)) {
      blank = true;
      continue;
    }
    if (blank && out.length > 0 && !punctuation.includes(c) && !punctuation.includes(out[out.length - 1]))
      out += ' ';
    blank = false;
    if (c === '"' || c === "'" || c === '`')
      quote = c;
    out += c;
  }
  return out;
}

// postcss-less reads "//*" as the start of a block comment that runs on to the next
// "*/": in both texts such a line comment begins "// *".
function readable(text) {
  return text.replace(/(^|[^:])\/\/\*/gm, '$1// *');
}

// With "drop", the comments inside a selector, a value or a prelude are left out too.
function withoutComments(text) {
  if (typeof text !== 'string' || comments !== 'drop')
    return text;
  return text.replace(/\/\*[\s\S]*?\*\//g, ' ').replace(/\/\/[^\n]*/g, ' ');
}

function shape(node) {
  if (node.type === 'comment' && comments === 'drop')
    return null;
  const fields = ['type', 'selector', 'name', 'params', 'prop', 'value', 'important', 'mixin', 'variable',
    'function', 'extend', 'text'];
  const out = {};
  for (const field of fields) {
    if (node[field] !== undefined && node[field] !== false && node[field] !== '')
      out[field] = settle(withoutComments(node[field]));
  }
  if (node.type === 'comment')
    out.inline = Boolean(node.inline);
  // A mixin call's semicolon before "}" is part of its params or not as it is written.
  if (typeof out.params === 'string')
    out.params = out.params.replace(/;$/, '');
  if (node.nodes)
    out.nodes = node.nodes.map(shape).filter((child) => child !== null);
  return out;
}

function firstDifference(a, b, where) {
  if (typeof a !== 'object' || a === null || typeof b !== 'object' || b === null)
    return a === b ? null : `${where}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`;
  for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
    const found = firstDifference(a[key], b[key], `${where}.${key}`);
    if (found !== null)
      return found;
  }
  return null;
}

let same = 0;
for (const file of files) {
  let trees;
  try {
    trees = [originalFolder, formattedFolder].map((folder) =>
      shape(lessSyntax.parse(readable(fs.readFileSync(path.join(folder, file), 'utf8')), { from: file })));
  } catch (error) {
    console.log(`${file}: postcss-less cannot read it: ${error.message.split('\n')[0]}`);
    continue;
  }
  const difference = firstDifference(trees[0], trees[1], 'root');
  if (difference === null)
    ++same;
  else
    console.log(`${file}: trees differ at ${difference.slice(0, 300)}`);
}
console.log(`same ${same}`);
