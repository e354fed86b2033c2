// Live exploration: the start point dragged on the plot, or the sliders of K and the
// accuracy moved, solve the window's task again at once and quietly (no boxes); the path,
// the table and the results follow. A solve overtaken by a newer request is cancelled,
// and only the newest request's answer is shown.
import { gradijent } from './api.js';
import { windowTask } from './fields.js';
import { solving } from './solve.js';
import { applyQuietly, markEarlierIfShown } from './results.js';
import * as plotView from './plot_view.js';

const $ = (id) => document.getElementById(id);
// Moves closer together than this make one request: a drag's pointer events come
// faster than a frame.
const debounceMs = 30;
// The accuracy's slider walks powers of ten: 10^-6 ... 10^1.
const accuracyExponents = [-6, 1];
const constantRange = [-100, 100];

let generation = 0;   // the newest request
let timer = null;
let inFlight = null;  // the live solve the worker has, with its generation
let again = false;    // a request came while one was in flight
let shown = 0;        // the request whose answer is on view

// A number as the fields take it: fixed decimals, no trailing zeros, no "-0".
export function fieldNumber(value, decimals) {
  let text = value.toFixed(Math.max(0, Math.min(decimals, 12)));
  if (text.includes('.')) text = text.replace(/0+$/, '').replace(/\.$/, '');
  return text === '-0' ? '0' : text;
}

function status(text) {
  $('LiveStatus').textContent = text;
}

export function request() {
  generation++;
  clearTimeout(timer);
  timer = setTimeout(run, debounceMs);
}

// One live solve with the worker at a time: a newer request cancels the one in flight
// (with shared memory it stops between two iterations) and runs when it has answered.
function run() {
  timer = null;
  if (solving()) return;
  if (inFlight) {
    again = true;
    if (gradijent.canShareMemory && inFlight.generation !== generation) inFlight.job.cancel();
    return;
  }
  const mine = generation;
  const job = gradijent.solve({ ...windowTask(), maxIterations: gradijent.maxIterations });
  inFlight = { job, generation: mine };
  const settle = (report, error) => {
    inFlight = null;
    const newest = mine === generation && !solving();
    if (newest && report) {
      applyQuietly(report);
      shown = mine;
      status(report.fault !== null ? report.fault
        : report.messages.length > 0 ? report.messages[report.messages.length - 1] : '');
    } else if (newest && error && error.name !== 'Cancelled') {
      markEarlierIfShown();
      status(String(error.message || error));
    }
    if (again) {
      again = false;
      if (mine !== generation) run();
    }
  };
  job.then((report) => settle(report, null), (error) => settle(null, error));
}

// ---- the sliders ---------------------------------------------------------------------
function syncSliders() {
  const k = Number($('constant').value);
  if ($('constant').value !== '' && Number.isFinite(k)) {
    $('ConstantSlider').value = String(Math.min(Math.max(Math.round(k), constantRange[0]), constantRange[1]));
  }
  const accuracy = Number($('accuracy').value);
  if (accuracy > 0 && Number.isFinite(accuracy)) {
    const e = Math.round(Math.log10(accuracy));
    $('AccuracySlider').value = String(Math.min(Math.max(e, accuracyExponents[0]), accuracyExponents[1]));
  }
}

function accuracyText(exponent) {
  return exponent >= 0 ? String(10 ** exponent) : '0.' + '0'.repeat(-exponent - 1) + '1';
}

$('ConstantSlider').min = String(constantRange[0]);
$('ConstantSlider').max = String(constantRange[1]);
$('AccuracySlider').min = String(accuracyExponents[0]);
$('AccuracySlider').max = String(accuracyExponents[1]);
$('ConstantSlider').addEventListener('input', () => {
  $('constant').value = $('ConstantSlider').value;
  $('constant').dispatchEvent(new Event('input', { bubbles: true }));
  request();
});
$('AccuracySlider').addEventListener('input', () => {
  $('accuracy').value = accuracyText(Number($('AccuracySlider').value));
  $('accuracy').dispatchEvent(new Event('input', { bubbles: true }));
  request();
});
$('constant').addEventListener('input', syncSliders);
$('accuracy').addEventListener('input', syncSliders);

// ---- the start point dragged on the plot ------------------------------------------------
plotView.onStartDrag((x, y, xDecimals, yDecimals) => {
  $('x0').value = fieldNumber(x, xDecimals);
  $('y0').value = fieldNumber(y, yDecimals);
  // The kept fields hear their input events.
  $('x0').dispatchEvent(new Event('input', { bubbles: true }));
  $('y0').dispatchEvent(new Event('input', { bubbles: true }));
  request();
});

// For scripts that drive the page: the newest request, the one on view, and whether a
// solve is still to come.
export const liveState = () => ({ requested: generation, shown, busy: inFlight !== null || timer !== null });

export { syncSliders };
gradijent.liveState = liveState;
