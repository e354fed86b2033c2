// The window's results: the log (in its memo, and line by line for a phone), the result
// fields, the explanation, and the plot and table of the run, all of one run.
import * as ending from './ending.js';
import * as study from './study.js';
import { showInfo, showError } from './dialogs.js';
import { windowFields, writeTask } from './fields.js';
import { showHistory, hideHistory } from './history_table.js';
import { appendTerms } from './terms.js';

const $ = (id) => document.getElementById(id);
// The log's first line when a run starts its log anew.
const ruleLine = '---------------------------------------------------------';

// On a phone the memo would break the rule line in two: there a rule is drawn across
// the width and every other line wraps.
export function setLog(text) {
  $('log').value = text;
  const view = $('LogView');
  view.textContent = '';
  if (text === '') return;
  const fragment = document.createDocumentFragment();
  for (const line of text.split('\n')) {
    const div = document.createElement('div');
    if (line === ruleLine) {
      div.className = 'rule';
      div.setAttribute('aria-hidden', 'true');
    } else {
      appendTerms(div, line);
    }
    fragment.appendChild(div);
  }
  view.appendChild(fragment);
}

// The results on view kept, greyed under a line, when a newer task failed before its log
// started: they belong to the earlier task. The next run that starts its log takes the
// marking away.
const earlierText = 'Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen.';

function markEarlier(on) {
  $('EarlierNote').textContent = on ? earlierText : '';
  $('EarlierNote').hidden = !on;
  for (const id of ['GroupBox2', 'Grafik', 'StudySection']) $(id).classList.toggle('earlier', on);
}

// After a failed solve: whatever results are on view are the earlier task's.
export function markEarlierIfShown() {
  if ($('log').value !== '' || !$('Grafik').hidden) markEarlier(true);
}

// The log, the result fields, the plot and the explanation emptied, as a new task has none.
export function clearResults() {
  markEarlier(false);
  setLog('');
  $('solution').value = '';
  $('iterations').value = '';
  hideHistory();
  ending.clear();
}

// The window as the desktop leaves it: the intake's rewriting of the fields, the log,
// the boxes in turn, then the result fields; a fault's box comes last.
// A run that starts its log anew empties the results first, so the results, the plot
// and the explanation on view always belong to the log on view; a refusal or fault before
// the log leaves them all as they were, marked as the earlier task's.
export async function applyReport(report) {
  writeTask(windowFields, report.fields);
  const startsAnew = report.log.length > 0 && report.log[0] === ruleLine;
  if (!startsAnew) markEarlierIfShown();
  if (startsAnew) {
    markEarlier(false);
    $('solution').value = '';
    $('iterations').value = '';
    ending.clear();
    hideHistory();
  }
  if (report.log.length > 0) setLog(report.log.join('\n'));
  if (startsAnew) ending.show(report);
  // The box that ends the run carries the explanation: the fault's, or the last message.
  const last = report.fault === null ? report.messages.length - 1 : -1;
  for (let i = 0; i < report.messages.length; i++) await showInfo(report.messages[i], i === last ? report : null);
  if (report.solution !== '') $('solution').value = report.solution;
  if (report.iterations !== '') $('iterations').value = report.iterations;
  if (report.history && report.history.rows.length > 0 && startsAnew) {
    // The study's task first: the paths of the last task's constants go before the plot
    // of the new one is drawn.
    study.setTask(report.fields);
    showHistory(report.history, ending.optimumPoint(report));
  }
  if (report.fault !== null) await showError(report.fault, report);
}

// A live run (the start point dragged, a slider moved) written without its boxes: the
// plot keeps its view so the dragged point stays under the finger. A run refused before
// its log leaves the results as they were, marked as the earlier task's; its reason is
// said beside the sliders.
export function applyQuietly(report) {
  if (!(report.log.length > 0 && report.log[0] === ruleLine)) {
    markEarlierIfShown();
    return;
  }
  markEarlier(false);
  setLog(report.log.join('\n'));
  $('solution').value = report.solution;
  $('iterations').value = report.iterations;
  ending.show(report);
  if (report.history && report.history.rows.length > 0) {
    study.setTask(report.fields);
    showHistory(report.history, ending.optimumPoint(report), { keepView: true });
  } else {
    hideHistory();
  }
}
