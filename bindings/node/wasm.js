'use strict';
// cssformat on the WebAssembly engine, whether or not the native addon is built.
module.exports = require('./index.js').packageFor('wasm');
