// gradijent: the WebAssembly core for the page's modules, and window.gradijent for scripts.
//   await gradijent.solve({objective, constraints, x0, y0, accuracy, constant, maximize,
//                          maxIterations}) -> the report of gradijent-cli solve --json
//                                             with the iteration history added
//   await gradijent.study({objective, constraints, x0, y0, accuracy, maximize, constants})
//                       -> the task solved once per K of the list (default by max or min):
//                          {constants, rows, plot, reference, summary} or {refused};
//                          with paths: true, also each run's path: paths [{constant,
//                          ending, points: [x0, y0, x1, y1, ...]}]
//   gradijent.cancel()  ends the running job as "Prekini" does: a solve or a study stops
//                       where it is and answers; any other job is rejected as cancelled
//   await gradijent.check({...task, csv, tolerance}) -> the verdicts of gradijent-cli check --json
//   await gradijent.practice({...task, tolerance}) starts the session of gradijent-cli
//                       practice, ({saved}) resumes one, ({line}) answers its question:
//                       {refusal, error, reply, question, finished, summary, saved}
//   await gradijent.grade({set: [{name, text}], workings: [{file, text}]})
//                       -> the table of gradijent-cli grade --json: {students, refused}
//   await gradijent.working({first, last, procedure}) -> the working of the last solve's
//                                             iterations, as the desktop's working pane
//                                             and gradijent-cli solve --trace give it
// Every job settles: a fault of the core rejects it with the fault's text, and the jobs
// after it run. The module itself also runs on the page's thread for the typing filters
// and the stored tasks, which must answer at once.
import createGradijent from './gradijent.js';

const pending = []; // jobs waiting for the worker, oldest first
let worker = null;
let running = null; // {id, kind, task, resolve, reject, flag, lastIteration, cancelled}
let nextId = 1;
const progressListeners = new Set();
// The last solve the worker answered, asked again of a fresh worker: the working and
// the procedure are computed from the run the worker keeps.
let lastSolve = null;

const canShare = typeof SharedArrayBuffer === 'function' && self.crossOriginIsolated === true;

// The job that "Prekini" ended, other than a solve, which answers with its run so far.
export class Cancelled extends Error {
  constructor() {
    super('Prekinuto.');
    this.name = 'Cancelled';
  }
}

// The module is fetched and compiled once, by the first worker, away from the page's
// thread; the page's instance and every later worker's are made from that compiled code.
let takeCompiled;
let compiledModule = null;
const compiled = new Promise((resolve) => { takeCompiled = resolve; });

function fromCompiled(imports, done) {
  compiled.then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)));
  return {};
}

// Starts the worker; one before it (failed, or deaf to a cancel) is ended, and the new
// one solves the last task again, quietly, so that the working can still be asked for.
function startWorker() {
  if (worker) worker.terminate();
  worker = new Worker('solve_worker.js', { type: 'module' });
  worker.postMessage(compiledModule ? { kind: 'module', module: compiledModule } : { kind: 'compile' });
  worker.onmessage = onWorkerMessage;
  worker.onerror = (event) => {
    event.preventDefault();
    fail(running, new Error(event.message || 'worker error'), true);
  };
  if (lastSolve) {
    pending.unshift({ kind: 'solve', id: nextId++, task: lastSolve.task, stopAt: lastSolve.stopAt,
      flag: null, quiet: true, resolve() {}, reject() {} });
  }
}

// Ends the job with the error; a worker that may be broken is replaced first.
function fail(job, error, restart) {
  if (!job || running !== job) return;
  running = null;
  if (restart) startWorker();
  job.reject(error);
  runNext();
}

function onWorkerMessage(event) {
  const data = event.data;
  if (data.kind === 'module') {
    compiledModule = data.module;
    takeCompiled(data.module);
    return;
  }
  if (!running || data.id !== running.id) return;
  if (data.kind === 'progress') {
    running.lastIteration = data.iteration;
    if (!running.quiet) {
      for (const listener of progressListeners) listener(data.iteration);
      if (running.onProgress) running.onProgress(data.iteration);
    }
    return;
  }
  // A fault the worker caught outside the core may have left its module broken.
  if (data.kind === 'failed') {
    fail(running, new Error(data.message), true);
    return;
  }
  let answer;
  try {
    answer = JSON.parse(data.text);
  } catch (error) {
    fail(running, error, false);
    return;
  }
  const done = running;
  running = null;
  if (done.kind === 'solve') {
    lastSolve = { task: done.task, stopAt: done.stopAt || 0 };
    if (!done.quiet) api.lastSolveMs = data.ms;
  }
  if (answer && typeof answer.failure === 'string') done.reject(new Error(answer.failure));
  else if (done.cancelled && done.kind !== 'solve' && done.kind !== 'study') done.reject(new Cancelled());
  else done.resolve(answer);
  runNext();
}

function send(job) {
  worker.postMessage({ kind: job.kind, id: job.id, task: job.task, flag: job.flag, stopAtIteration: job.stopAt || 0 });
}

function runNext() {
  // A quiet solve again is not needed when a solve of the page comes next.
  while (pending.length > 1 && pending[0].quiet && pending[1].kind === 'solve') pending.shift();
  if (running || pending.length === 0) return;
  running = pending.shift();
  running.lastIteration = 0;
  send(running);
}

// options.onProgress hears the job's own progress (the iteration it has reached). The
// promise's cancel() ends this job alone: one still waiting is taken from the queue.
function job(kind, task, options = {}) {
  let entry;
  const promise = new Promise((resolve, reject) => {
    const flag = canShare ? new SharedArrayBuffer(4) : null;
    entry = { kind, id: nextId++, task, resolve, reject, flag, onProgress: options.onProgress };
    pending.push(entry);
    runNext();
  });
  promise.cancel = () => {
    const at = pending.indexOf(entry);
    if (at >= 0) {
      pending.splice(at, 1);
      entry.reject(new Cancelled());
    } else if (running === entry) {
      cancel();
    }
  };
  return promise;
}

function fieldText(value) {
  return value === undefined || value === null ? '' : String(value);
}

function plainTask(t) {
  return {
    objective: fieldText(t.objective),
    constraints: Array.isArray(t.constraints) ? t.constraints.map(fieldText)
      : fieldText(t.constraints) === '' ? [] : fieldText(t.constraints).split(/\r\n|\r|\n/),
    x0: fieldText(t.x0),
    y0: fieldText(t.y0),
    accuracy: fieldText(t.accuracy),
    constant: fieldText(t.constant),
    maximize: t.maximize === undefined ? true : Boolean(t.maximize),
  };
}

function solve(task) {
  const t = task || {};
  const plain = plainTask(t);
  if (t.maxIterations !== undefined) plain.maxIterations = Number(t.maxIterations);
  return job('solve', plain);
}

// The worker keeps the last run it solved; its working is asked for after that solve.
// A whole procedure or a search of it goes an iteration at a time, with progress, and
// stops at cancel().
const working = (request, options) => job('working', request || {}, options);

// The study runs in the same worker, after the solves before it.
function study(request) {
  const r = request || {};
  return job('study', { ...plainTask(r), constants: fieldText(r.constants), paths: Boolean(r.paths) });
}

// The check solves its task in the worker once, and judges every sheet against that run.
function check(request) {
  const r = request || {};
  return job('check', { ...plainTask(r), csv: fieldText(r.csv), tolerance: fieldText(r.tolerance) });
}

// A class's workings graded against a set in the worker, as gradijent-cli grade --json:
// {set: [{name, text}], workings: [{file, text}]} -> {students, refused} or {error}.
function grade(request) {
  const r = request || {};
  const files = (list, key) => (Array.isArray(list) ? list : []).map((f) => ({ [key]: fieldText(f[key]), text: fieldText(f.text) }));
  return job('grade', { set: files(r.set, 'name'), workings: files(r.workings, 'file') });
}

// The worker keeps the practice session; each answer carries the text of the one before,
// from which a worker started anew resumes it.
let practiceSaved = '';
async function practice(request) {
  const r = request || {};
  let message;
  if (r.line !== undefined) message = { action: 'answer', line: fieldText(r.line), saved: practiceSaved };
  else if (r.saved !== undefined) message = { action: 'resume', saved: fieldText(r.saved) };
  else message = { action: 'start', ...plainTask(r), tolerance: fieldText(r.tolerance) };
  const answer = await job('practice', message);
  if (answer && typeof answer.saved === 'string') practiceSaved = answer.saved;
  return answer;
}

// With shared memory the running job hears the flag between two iterations. Without it
// the worker cannot hear the page while it computes: it is ended, and for a solve a
// fresh one repeats the run up to the last iteration it reported and stops there, which
// gives the same texts as a stop at that iteration; any other job is rejected.
function cancel() {
  if (!running || running.cancelled || running.quiet) return;
  running.cancelled = true;
  if (running.flag) {
    Atomics.store(new Int32Array(running.flag), 0, 1);
    return;
  }
  if (running.kind === 'solve') {
    running.stopAt = Math.max(1, running.lastIteration);
    const again = running;
    running = null;
    startWorker();
    pending.unshift(again);
    runNext();
    return;
  }
  fail(running, new Cancelled(), true);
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

// A call of the page's own instance: the answer, or the core's fault thrown as an Error.
function pageCall(entry, request) {
  const answer = JSON.parse(needModule().ccall(entry, 'string', ['string'], [JSON.stringify(request)]));
  if (answer && typeof answer.failure === 'string') throw new Error(answer.failure);
  return answer;
}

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
  check,
  practice,
  grade,
  lastSolveMs: null,
  // The core's bounds (iterations, terms, terms per line, file size), once loaded.
  limits: null,
  // The bound of the page's own solves, as the desktop app's.
  get maxIterations() { return needModule() && api.limits.maxIterations; },
  get running() { return running !== null && !running.quiet; },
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
    return pageCall('gradijent_storage', request);
  },
  // F or any polynomial of the task at a point, as the log writes numbers (null where
  // the value leaves the range of Single).
  valueAt(expression, x, y) {
    return pageCall('gradijent_value', { expression, x, y }).value;
  },
  plotCall(request) {
    return pageCall('gradijent_plot', request);
  },
  get fs() { return needModule().FS; },
};

startWorker();
// Scripts that drive the page (and the console) reach the core as window.gradijent.
self.gradijent = api;

export { api as gradijent };
