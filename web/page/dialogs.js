// The message boxes of the desktop (Information, and the program's own caption for
// faults), shown one after another, and the modal dialogs.
import * as ending from './ending.js';

const $ = (id) => document.getElementById(id);
let boxQueue = Promise.resolve();

export function openDialogs() {
  return Array.from(document.querySelectorAll('dialog[open]'));
}

export function showModal(dialog) {
  if (!dialog.open) dialog.showModal();
}

// report: the run whose explanation goes beneath this box, for the box that ends a run.
function showBox(caption, message, report) {
  boxQueue = boxQueue.then(() => new Promise((resolve) => {
    ending.boxDetails(report || null);
    const box = $('InfoBox');
    const returnFocus = document.activeElement;
    $('InfoCaption').textContent = caption;
    // A carriage return starts a new line, as in the desktop's boxes.
    $('InfoText').textContent = message.replace(/\r\n?/g, '\n');
    box.addEventListener('close', () => {
      if (returnFocus && returnFocus.focus && !openDialogs().length) returnFocus.focus();
      resolve();
    }, { once: true });
    showModal(box);
    $('InfoOk').focus();
  }));
  return boxQueue;
}

export const showInfo = (message, report) => showBox('Information', message, report);
export const showError = (message, report) => showBox('Gradijent', message, report);

$('InfoOk').addEventListener('click', () => $('InfoBox').close());
