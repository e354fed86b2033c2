// "Izracunaj": the window's task solved in the worker, with the desktop's progress
// dialog and its "Prekini", and the report written into the window.
import { gradijent } from './api.js';
import { showModal, showError } from './dialogs.js';
import { windowTask } from './fields.js';
import { applyReport, markEarlierIfShown } from './results.js';

const $ = (id) => document.getElementById(id);
let busy = false;

export const solving = () => busy;

function progressDialog() {
  const dialog = $('ProgressDialog');
  let timer = setTimeout(() => {
    timer = null;
    $('ProgressCount').textContent = 'Izvrseno iteracija: 0';
    showModal(dialog);
    $('Prekini').focus();
  }, 500);
  const stopListening = gradijent.onProgress((iteration) => {
    $('ProgressCount').textContent = 'Izvrseno iteracija: ' + iteration;
  });
  return () => {
    if (timer) clearTimeout(timer);
    stopListening();
    if (dialog.open) dialog.close();
  };
}

$('Prekini').addEventListener('click', () => gradijent.cancel());
$('ProgressDialog').addEventListener('cancel', (event) => {
  event.preventDefault();
  gradijent.cancel();
});

export async function izracunaj() {
  if (busy) return;
  busy = true;
  // Busy until the last box is closed and the result fields are written.
  document.body.setAttribute('aria-busy', 'true');
  const close = progressDialog();
  try {
    const report = await gradijent.solve({ ...windowTask(), maxIterations: gradijent.maxIterations });
    close();
    await applyReport(report);
  } catch (error) {
    close();
    markEarlierIfShown();
    await showError(String(error && error.message || error));
  } finally {
    busy = false;
    document.body.removeAttribute('aria-busy');
  }
}
