// cssformat on the WebAssembly engine: the package's functions and types.
export * from './index';
