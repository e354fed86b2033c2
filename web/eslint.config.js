// ESLint for the page and its tests: `npx eslint .` in web/ (scripts/lint.sh runs it).
'use strict';
const js = require('@eslint/js');
const globals = require('globals');

// What the page's classic scripts share through the global object: the emscripten
// module factory (gradijent.js), the objects each of the page's scripts publishes, and
// the vendored npm libraries (qrcode-generator, fflate, jsPDF).
const pageGlobals = {
  createGradijent: 'readonly',
  gradijent: 'readonly',
  gradijentStorage: 'readonly',
  gradijentPlot: 'readonly',
  gradijentPlotView: 'readonly',
  gradijentToast: 'readonly',
  gradijentEnding: 'readonly',
  gradijentWorking: 'readonly',
  gradijentShare: 'readonly',
  gradijentFieldMemory: 'readonly',
  gradijentStudy: 'readonly',
  gradijentExercises: 'readonly',
  gradijentCheck: 'readonly',
  gradijentSheets: 'readonly',
  gradijentDownload: 'readonly',
  gradijentLoad: 'readonly',
  qrcode: 'readonly',
  fflate: 'readonly',
  jspdf: 'readonly',
};

module.exports = [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
  },
  {
    files: ['page/**/*.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, ...pageGlobals },
    },
  },
  {
    files: ['page/solve_worker.js', 'page/exercise_worker.js'],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    files: ['page/sw.js'],
    languageOptions: { globals: { ...globals.serviceworker } },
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
    languageOptions: { globals: { ...globals.browser, ...pageGlobals } },
  },
];
