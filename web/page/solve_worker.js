// Runs one solve (or one study of the penalty constant) at a time in the WebAssembly
// core, away from the page's thread.
// The page asks for a stop through a shared flag when it can share memory with the
// worker, or by naming the iteration at which the run is to stop.
'use strict';
importScripts('gradijent.js');

const progressEvery = 100; // ms between two reports of the iteration count
let cancelFlag = null;
let stopAt = Infinity;
let lastReport = 0;

const ready = createGradijent({
  pollCancel(iteration) {
    if (iteration >= stopAt) return 1;
    if ((iteration & 63) === 0) {
      const now = performance.now();
      if (now - lastReport >= progressEvery) {
        lastReport = now;
        postMessage({ kind: 'progress', iteration });
      }
    }
    return cancelFlag !== null && Atomics.load(cancelFlag, 0) !== 0 ? 1 : 0;
  },
});

onmessage = async (event) => {
  const { id, kind, task, flag, stopAtIteration } = event.data;
  const module = await ready;
  cancelFlag = flag ? new Int32Array(flag) : null;
  stopAt = stopAtIteration || Infinity;
  lastReport = performance.now();
  const start = performance.now();
  const entry = kind === 'study' ? 'gradijent_study' : 'gradijent_solve';
  const text = module.ccall(entry, 'string', ['string'], [JSON.stringify(task)]);
  const ms = performance.now() - start;
  postMessage({ kind: 'done', id, text, ms });
};
