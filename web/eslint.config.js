// ESLint for the page and its tests: `npx eslint .` in web/ (scripts/lint.sh runs it).
'use strict';
const js = require('@eslint/js');
const globals = require('globals');

// The page's modules import what they use; what remains global is the vendored npm
// libraries (qrcode-generator, fflate, jsPDF), classic scripts that load with their feature.
// The tests' page.evaluate callbacks run in the page, where window.gradijent is the core.
const pageGlobals = {
  qrcode: 'readonly',
  fflate: 'readonly',
  jspdf: 'readonly',
};
const testGlobals = { gradijent: 'readonly' };

module.exports = [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  {
    files: ['page/**/*.js'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.browser, ...pageGlobals },
    },
  },
  {
    files: ['page/solve_worker.js', 'page/exercise_worker.js'],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    files: ['page/sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  {
    // Node programs; the tests' page.evaluate callbacks run in the browser, so the
    // tests see the page's globals too.
    files: ['tests/**/*.js', 'tools/**/*.js', 'eslint.config.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: { ...globals.node },
    },
  },
  {
    files: ['tests/**/*.js'],
    languageOptions: { globals: { ...globals.browser, ...testGlobals } },
  },
];
