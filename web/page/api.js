// window.gradijent: the WebAssembly core for the page and for scripts.
//   await gradijent.solve({objective, constraints, x0, y0, accuracy, constant, maximize,
//                          maxIterations}) -> the report of gradijent-cli solve --json
//                                             with the iteration history added
//   gradijent.cancel()  ends the running solve as "Prekini" does
// The module itself also runs on the page's thread for the typing filters and the stored
// tasks, which must answer at once.
'use strict';
(function () {
  const pending = []; // solves waiting for the worker, oldest first
  let worker = null;
  let running = null; // {id, task, resolve, reject, flag, lastIteration, cancelled}
  let nextId = 1;
  const progressListeners = new Set();

  const canShare = typeof SharedArrayBuffer === 'function' && self.crossOriginIsolated === true;

  // Starts the solve worker; one before it (failed, or deaf to a cancel) is ended.
  function startWorker() {
    if (worker) worker.terminate();
    worker = new Worker('solve_worker.js');
    worker.onmessage = onWorkerMessage;
    worker.onerror = (event) => {
      if (running) {
        const failed = running;
        running = null;
        failed.reject(new Error(event.message || 'worker error'));
        startWorker();
        runNext();
      }
    };
  }

  function onWorkerMessage(event) {
    const data = event.data;
    if (!running || data.id !== undefined && data.id !== running.id) return;
    if (data.kind === 'progress') {
      running.lastIteration = data.iteration;
      for (const listener of progressListeners) listener(data.iteration);
      return;
    }
    const done = running;
    running = null;
    api.lastSolveMs = data.ms;
    done.resolve(JSON.parse(data.text));
    runNext();
  }

  function send(job, stopAtIteration) {
    worker.postMessage({ id: job.id, task: job.task, flag: job.flag, stopAtIteration });
  }

  function runNext() {
    if (running || pending.length === 0) return;
    running = pending.shift();
    running.lastIteration = 0;
    send(running, 0);
  }

  function fieldText(value) {
    return value === undefined || value === null ? '' : String(value);
  }

  function solve(task) {
    const t = task || {};
    const plain = {
      objective: fieldText(t.objective),
      constraints: Array.isArray(t.constraints) ? t.constraints.map(fieldText)
        : fieldText(t.constraints) === '' ? [] : fieldText(t.constraints).split(/\r\n|\r|\n/),
      x0: fieldText(t.x0),
      y0: fieldText(t.y0),
      accuracy: fieldText(t.accuracy),
      constant: fieldText(t.constant),
      maximize: t.maximize === undefined ? true : Boolean(t.maximize),
    };
    if (t.maxIterations !== undefined) plain.maxIterations = Number(t.maxIterations);
    return new Promise((resolve, reject) => {
      const flag = canShare ? new SharedArrayBuffer(4) : null;
      pending.push({ id: nextId++, task: plain, resolve, reject, flag });
      runNext();
    });
  }

  // Without shared memory the worker cannot hear the page while it computes: it is
  // ended, and a fresh one repeats the run up to the last iteration it reported and
  // stops there, which gives the same texts as a stop at that iteration.
  function cancel() {
    if (!running || running.cancelled) return;
    running.cancelled = true;
    if (running.flag) {
      Atomics.store(new Int32Array(running.flag), 0, 1);
      return;
    }
    startWorker();
    send(running, Math.max(1, running.lastIteration));
  }

  let module = null;
  const ready = createGradijent().then((m) => {
    module = m;
    api.limits = JSON.parse(m.ccall('gradijent_limits', 'string', [], []));
    m.FS.mkdir('/zadaci');
    m.FS.chdir('/zadaci');
    return api;
  });

  function needModule() {
    if (!module) throw new Error('gradijent: the module is still loading (await gradijent.ready)');
    return module;
  }

  const api = {
    ready,
    solve,
    cancel,
    lastSolveMs: null,
    // The core's bounds (iterations, terms, terms per line, file size), once loaded.
    limits: null,
    // The bound of the page's own solves, as the desktop app's.
    get maxIterations() { return needModule() && api.limits.maxIterations; },
    get running() { return running !== null; },
    canShareMemory: canShare,
    onProgress(listener) { progressListeners.add(listener); return () => progressListeners.delete(listener); },
    // The typing filters of the task fields: 1 objective, 2 constraints, 3 and 4 the
    // start point, 5 accuracy, 6 constant.
    keyPermits(field, character) {
      return needModule().ccall('gradijent_key_permits', 'number', ['number', 'number'],
        [field, character]) !== 0;
    },
    keyMessage(field) {
      return needModule().ccall('gradijent_key_message', 'string', ['number'], [field]);
    },
    storageCall(request) {
      return JSON.parse(needModule().ccall('gradijent_storage', 'string', ['string'],
        [JSON.stringify(request)]));
    },
    plotCall(request) {
      return JSON.parse(needModule().ccall('gradijent_plot', 'string', ['string'],
        [JSON.stringify(request)]));
    },
    get fs() { return needModule().FS; },
  };

  startWorker();
  self.gradijent = api;
})();
