// The page's scripts run in three places: the page's modules, bundled at build time into one
// script per concern, reach each other inside a script through imports and across scripts
// through the globals each one gives (the game's code calls the same), the offline worker runs
// in its own scope, and the tests, benchmarks and site tools run in node (with the functions
// they send into a page).
import js from '@eslint/js';
import prettier from 'eslint-config-prettier';
import globals from 'globals';

// What the page's scripts give each other, and the game's wasm module.
const pageScripts = {
  jmAudio: 'readonly',
  jmCanvas: 'readonly',
  jmInput: 'readonly',
  jmPainter: 'readonly',
  jmScreen: 'readonly',
  Module: 'readonly',
};

export default [
  { ignores: ['build*/**', 'node_modules/**'] },
  js.configs.recommended,
  // A handler with no use for the error it catches is no fault.
  { rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] } },
  {
    files: ['platform/web/js/**/*.js', 'web/js/**/*.js'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.browser, ...pageScripts },
    },
    rules: { 'no-redeclare': ['error', { builtinGlobals: false }] },
  },
  {
    // Classic scripts: the painter, which runs on the page and, as its own text, in the worker
    // that paints the canvas where it can; the page's words; and the offline worker's
    // registration.
    files: ['platform/web/js/painter.js', 'web/js/words.js', 'web/pwa/register.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, ...pageScripts },
    },
    rules: {
      // A script's own global is what it gives the others: declared, not redeclared, and used
      // elsewhere.
      'no-redeclare': ['error', { builtinGlobals: false }],
      'no-unused-vars': ['error', { vars: 'local', caughtErrors: 'none' }],
    },
  },
  {
    files: ['platform/web/js/painter.js'],
    languageOptions: { globals: globals.worker },
  },
  {
    files: ['web/pwa/sw-source.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: {
      sourceType: 'module',
      // A test's page.evaluate() callbacks run in the browser.
      globals: { ...globals.node, ...globals.browser },
    },
  },
  prettier,
];
