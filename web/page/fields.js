// The task's fields in the main window, the save dialog and the chooser, read and written
// as the core takes a task, and the typing filters of the window's fields.
import { gradijent } from './api.js';
import { showInfo } from './dialogs.js';

const $ = (id) => document.getElementById(id);

// The memo's lines as the core reads them: a break at the very end adds no line, and
// the empty memo has none.
export function memoLines(text) {
  if (text === '') return [];
  const lines = text.split(/\r\n|\r|\n/);
  if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The text that shows the lines: an empty last line needs a break of its own, as the
// break at the very end of a text makes no line.
export function memoText(lines) {
  const text = lines.join('\n');
  return lines.length > 0 && lines[lines.length - 1] === '' ? text + '\n' : text;
}

export const windowFields = { objective: 'objective', constraints: 'constraints', x0: 'x0', y0: 'y0', accuracy: 'accuracy', constant: 'constant' };
export const saveFields = { objective: 'saveObjective', constraints: 'saveConstraints', x0: 'saveX0', y0: 'saveY0', accuracy: 'saveAccuracy', constant: 'saveConstant' };
export const chooserFields = { objective: 'chooserObjective', constraints: 'chooserConstraints', x0: 'chooserX0', y0: 'chooserY0', accuracy: 'chooserAccuracy', constant: 'chooserConstant' };

export function readTask(ids) {
  const task = {};
  for (const [key, id] of Object.entries(ids)) task[key] = key === 'constraints' ? memoLines($(id).value) : $(id).value;
  return task;
}

export function writeTask(ids, task) {
  for (const [key, id] of Object.entries(ids)) $(id).value = key === 'constraints' ? memoText(task[key]) : task[key];
}

export function windowTask() {
  return { ...readTask(windowFields), maximize: $('Button1Maks').checked };
}

// The core's field numbers of the typing filters.
const filtered = { objective: 1, constraints: 2, x0: 3, y0: 4, accuracy: 5, constant: 6 };

function refuse(field, element) {
  showInfo(gradijent.keyMessage(field)).then(() => element.focus());
}

const permits = (field, text) => Array.from(text).every((ch) => gradijent.keyPermits(field, ch.codePointAt(0)));

// Typed characters pass the core's filter of the field; pasted text is not filtered,
// as in the desktop app.
export function filterTyping() {
  for (const [id, field] of Object.entries(filtered)) {
    const element = $(id);
    let before = element.value;
    element.addEventListener('beforeinput', (event) => {
      before = element.value;
      if (event.inputType !== 'insertText' || event.data === null || permits(field, event.data)) return;
      event.preventDefault();
      refuse(field, element);
    });
    // Keyboards that compose text cannot be stopped beforehand: the field is put back.
    element.addEventListener('input', (event) => {
      if (event.inputType === 'insertCompositionText' && event.data && !permits(field, event.data)) {
        element.value = before;
        refuse(field, element);
        return;
      }
      before = element.value;
    });
  }
}

// The task on one line above a panel that works on it, as the desktop's windows show it.
export function taskLine(task) {
  const constraints = task.constraints.filter((line) => line !== '').join(' ; ');
  return `${task.maximize ? 'max' : 'min'} ${task.objective} ; ${constraints} ; ` +
    `X0=${task.x0} ; Y0=${task.y0} ; tacnost ${task.accuracy} ; K=${task.constant}`;
}
