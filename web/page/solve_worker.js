// Runs one job at a time in the WebAssembly core, away from the page's thread: a solve,
// a study of the penalty constant, the working of the last run, a check of a hand working,
// an answer of a practice session, the grading of a class's workings.
// The page asks for a stop through a shared flag when it can share memory with the
// worker, or by naming the iteration at which the run is to stop.
import createGradijent from './gradijent.js';

const progressEvery = 100; // ms between two reports of the iteration count
let cancelFlag = null;
let stopAt = Infinity;
let lastReport = 0;
let jobId = 0; // the job being answered, whose progress is reported

// The first worker fetches and compiles the module and hands it to the page; a later
// one gets it from the page, so the wasm is fetched and compiled once.
let takeModule;
const compiled = new Promise((resolve) => { takeModule = resolve; });

async function compileModule() {
  try {
    return await WebAssembly.compileStreaming(fetch('gradijent.wasm'));
  } catch {
    // A host that sends the wasm under another type: compiled from its bytes.
    const bytes = await (await fetch('gradijent.wasm')).arrayBuffer();
    return WebAssembly.compile(bytes);
  }
}

const ready = createGradijent({
  instantiateWasm(imports, done) {
    compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)));
    return {};
  },
  pollCancel(iteration) {
    if (iteration >= stopAt) return 1;
    if ((iteration & 63) === 0) {
      const now = performance.now();
      if (now - lastReport >= progressEvery) {
        lastReport = now;
        postMessage({ kind: 'progress', id: jobId, iteration });
      }
    }
    return cancelFlag !== null && Atomics.load(cancelFlag, 0) !== 0 ? 1 : 0;
  },
});

const entries = {
  solve: 'gradijent_solve',
  study: 'gradijent_study',
  working: 'gradijent_working',
  check: 'gradijent_check',
  practice: 'gradijent_practice',
  grade: 'gradijent_grade',
};

// Every job is answered, a failure included: a handler that threw would leave the
// page's job waiting for ever.
onmessage = async (event) => {
  const { kind, id, task, flag, stopAtIteration } = event.data;
  try {
    if (kind === 'module') {
      takeModule(event.data.module);
      return;
    }
    if (kind === 'compile') {
      const m = await compileModule();
      takeModule(m);
      postMessage({ kind: 'module', module: m });
      return;
    }
    const module = await ready;
    jobId = id;
    cancelFlag = flag ? new Int32Array(flag) : null;
    stopAt = stopAtIteration || Infinity;
    lastReport = performance.now();
    const start = performance.now();
    const text = module.ccall(entries[kind], 'string', ['string'], [JSON.stringify(task)]);
    const ms = performance.now() - start;
    postMessage({ kind: 'done', id, text, ms });
  } catch (error) {
    postMessage({ kind: 'failed', id, message: String(error && error.message || error) });
  }
};
