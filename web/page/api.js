// gradijent: the WebAssembly core for the page's modules, and window.gradijent for scripts.
//   await gradijent.solve({objective, constraints, x0, y0, accuracy, constant, maximize,
//                          maxIterations}) -> the report of gradijent-cli solve --json
//                                             with the iteration history added
//   await gradijent.study({objective, constraints, x0, y0, accuracy, maximize, constants})
//                       -> the task solved once per K of the list (default by max or min):
//                          {constants, rows, plot, reference, summary} or {refused}
//   gradijent.cancel()  ends the running solve as "Prekini" does
//   gradijent.check({...task, csv, tolerance}) -> the verdicts of gradijent-cli check --json
//   await gradijent.working({first, last, procedure}) -> the working of the last solve's
//                                             iterations, as the desktop's working pane
//                                             and gradijent-cli solve --trace give it
// The module itself also runs on the page's thread for the typing filters and the stored
// tasks, which must answer at once.
import createGradijent from './gradijent.js';

const pending = []; // solves waiting for the worker, oldest first
let worker = null;
let running = null; // {id, task, resolve, reject, flag, lastIteration, cancelled}
let nextId = 1;
const progressListeners = new Set();

const canShare = typeof SharedArrayBuffer === 'function' && self.crossOriginIsolated === true;

// The module is fetched and compiled once, by the first worker, away from the page's
// thread; the page's instance and every later worker's are made from that compiled code.
let takeCompiled;
let compiledModule = null;
const compiled = new Promise((resolve) => { takeCompiled = resolve; });

function fromCompiled(imports, done) {
  compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)));
  return {};
}

// Starts the solve worker; one before it (failed, or deaf to a cancel) is ended.
function startWorker() {
  if (worker) worker.terminate();
  worker = new Worker('solve_worker.js', { type: 'module' });
  worker.postMessage(compiledModule ? { kind: 'module', module: compiledModule } : { kind: 'compile' });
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
  if (data.kind === 'module') {
    compiledModule = data.module;
    takeCompiled(data.module);
    return;
  }
  if (!running || data.id !== undefined && data.id !== running.id) return;
  if (data.kind === 'progress') {
    running.lastIteration = data.iteration;
    for (const listener of progressListeners) listener(data.iteration);
    return;
  }
  const done = running;
  running = null;
  if (done.kind === 'solve') api.lastSolveMs = data.ms;
  done.resolve(JSON.parse(data.text));
  runNext();
}

function send(job, stopAtIteration) {
  worker.postMessage({ kind: job.kind, id: job.id, task: job.task, flag: job.flag, stopAtIteration });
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
    pending.push({ kind: 'solve', id: nextId++, task: plain, resolve, reject, flag });
    runNext();
  });
}

// The worker keeps the last run it solved; its working is asked for after that solve.
function working(request) {
  return new Promise((resolve, reject) => {
    pending.push({ kind: 'working', id: nextId++, task: request || {}, resolve, reject, flag: null });
    runNext();
  });
}

// The study runs in the same worker, after the solves before it.
function study(request) {
  const r = request || {};
  const plain = {
    objective: fieldText(r.objective),
    constraints: Array.isArray(r.constraints) ? r.constraints.map(fieldText)
      : fieldText(r.constraints) === '' ? [] : fieldText(r.constraints).split(/\r\n|\r|\n/),
    x0: fieldText(r.x0),
    y0: fieldText(r.y0),
    accuracy: fieldText(r.accuracy),
    maximize: r.maximize === undefined ? true : Boolean(r.maximize),
    constants: fieldText(r.constants),
  };
  return new Promise((resolve, reject) => {
    const flag = canShare ? new SharedArrayBuffer(4) : null;
    pending.push({ id: nextId++, kind: 'study', task: plain, resolve, reject, flag });
    runNext();
  });
}

// Without shared memory the worker cannot hear the page while it computes: it is
// ended, and a fresh one repeats the run up to the last iteration it reported and
// stops there, which gives the same texts as a stop at that iteration.
function cancel() {
  if (!running || running.cancelled || running.kind !== 'solve') return;
  running.cancelled = true;
  if (running.flag) {
    Atomics.store(new Int32Array(running.flag), 0, 1);
    return;
  }
  startWorker();
  send(running, Math.max(1, running.lastIteration));
}

let module = null;
// The module's first calls come a task after its start, so neither holds the page's
// thread for long while the page loads.
const nextTask = (value) => new Promise((resolve) => setTimeout(() => resolve(value), 0));
const ready = createGradijent({ instantiateWasm: fromCompiled }).then(nextTask).then((m) => {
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
  study,
  cancel,
  working,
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
  // F or any polynomial of the task at a point, as the log writes numbers (null where
  // the value leaves the range of Single).
  valueAt(expression, x, y) {
    return JSON.parse(needModule().ccall('gradijent_value', 'string', ['string'],
      [JSON.stringify({ expression, x, y })])).value;
  },
  plotCall(request) {
    return JSON.parse(needModule().ccall('gradijent_plot', 'string', ['string'],
      [JSON.stringify(request)]));
  },
  // "Provjeri moj rad": the task's fields with csv (a working file's text) and
  // tolerance; the answer carries the verdicts as gradijent-cli check --json does.
  check(request) {
    return JSON.parse(needModule().ccall('gradijent_check', 'string', ['string'],
      [JSON.stringify(request)]));
  },
  get fs() { return needModule().FS; },
};

startWorker();
// Scripts that drive the page (and the console) reach the core as window.gradijent.
self.gradijent = api;

export { api as gradijent };
