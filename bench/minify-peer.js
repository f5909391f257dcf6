// Minifies one style sheet with csso or cssnano (the peers of bench/minify.sh that have
// no command of their own): node minify-peer.js csso|cssnano PEERS_DIR IN OUT
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const [tool, peers, input, output] = process.argv.slice(2);
const load = (name) => require(path.join(peers, 'node_modules', name));
const source = fs.readFileSync(input, 'utf8');
if (tool === 'csso') {
  fs.writeFileSync(output, load('csso').minify(source).css);
} else if (tool === 'cssnano') {
  load('postcss')([load('cssnano')({ preset: 'default' })])
    .process(source, { from: undefined })
    .then((result) => fs.writeFileSync(output, result.css))
    .catch((error) => {
      process.stderr.write(`${error.message}\n`);
      process.exit(1);
    });
} else {
  process.stderr.write(`unknown tool ${tool}\n`);
  process.exit(2);
}
