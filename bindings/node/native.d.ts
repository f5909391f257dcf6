// cssformat on the native addon: the package's functions and types.
export * from './index';
