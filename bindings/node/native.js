'use strict';
// cssformat on the native addon; loading fails where the addon is not built.
module.exports = require('./index.js').packageFor('native');
