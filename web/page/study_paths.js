// "Putanje studije": the paths of the study's constants drawn over the run's, each in a
// colour of its own. The core computes them in the worker, as the study's runs with
// their paths; a newer task or list overtakes a request still on its way.
import { gradijent } from './api.js';
import * as study from './study.js';
import * as plotView from './plot_view.js';

const $ = (id) => document.getElementById(id);

let asked = '';     // the request whose paths are drawn or coming
let pending = null; // the study job on its way
let generation = 0; // the newest request; an older answer is dropped

function status(text) {
  $('StudyPathsStatus').textContent = text;
}

function drop() {
  // Without shared memory a running job cannot stop where it is: it is left to answer.
  if (pending && gradijent.canShareMemory) pending.cancel();
  pending = null;
  asked = '';
}

function refresh() {
  const request = $('StudyPaths').checked ? study.request() : null;
  if (!request) {
    drop();
    plotView.setOverlay(null);
    status('');
    return;
  }
  const key = JSON.stringify(request);
  if (key === asked) return;
  drop();
  asked = key;
  plotView.setOverlay(null);
  status('Racunam putanje...');
  const mine = ++generation;
  const job = gradijent.study({ ...request, paths: true });
  pending = job;
  job.then((answer) => {
    if (mine !== generation) return;
    pending = null;
    if (answer.refused) {
      status(answer.refused);
      return;
    }
    plotView.setOverlay(answer.paths);
    status('');
  }, (error) => {
    if (mine !== generation) return;
    pending = null;
    asked = '';
    status(error && error.name === 'Cancelled' ? '' : String(error && error.message || error));
  });
}

$('StudyPaths').addEventListener('change', refresh);
$('StudyConstants').addEventListener('change', refresh);
study.onTaskChange(refresh);

// The paths drawn now, for scripts that drive the page: whether a request is on its way.
export const pathsState = () => ({ busy: pending !== null });
gradijent.studyPathsState = pathsState;
