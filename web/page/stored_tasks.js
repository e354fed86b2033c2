// The stored tasks' dialogs: "Snimi..." (the save dialog), the chooser of "Pozovi...",
// "Promijeni..." and "Obrisi...", and the import of a task file.
import { ask } from './confirm.js';
import * as storage from './storage.js';
import * as toast from './toast.js';
import * as fieldMemory from './field_memory.js';
import { download } from './download.js';
import { showModal, showInfo, showError } from './dialogs.js';
import { windowFields, saveFields, chooserFields, readTask, writeTask } from './fields.js';
import { clearResults } from './results.js';

const $ = (id) => document.getElementById(id);

// done: the note that confirms a command that ended without a message of its own.
async function storageAnswer(command, done) {
  const answer = await command;
  if (answer.message && answer.error) await showError(answer.message);
  else if (answer.message) await showInfo(answer.message);
  else if (answer.done && done) toast.show(done);
  return answer;
}

// ---- the save dialog -------------------------------------------------------------
// The window's max or min when the dialog opened: the file keeps it after the constant.
let saveSense = true;

export function openSave() {
  saveSense = $('Button1Maks').checked;
  $('saveName').value = '';
  writeTask(saveFields, readTask(windowFields));
  showModal($('Form2'));
  $('saveName').focus();
}

$('Form2Button1').addEventListener('click', () => {
  const name = $('saveName').value;
  storageAnswer(storage.call({ op: 'save', task: { name, ...readTask(saveFields), maximize: saveSense } }),
    `Zadatak ${name.trim()} je snimljen.`);
});
$('Form2Close').addEventListener('click', () => $('Form2').close());

// ---- the chooser -----------------------------------------------------------------
const modes = {
  load: ['Ucitavanje snimljenih zadataka...', 'Ucitaj'],
  change: ['Promjena snimljenih zadataka...', 'Snimi promjene'],
  delete: ['Brisanje snimljenih zadataka...', 'Obrisi'],
};
let chooserMode = 'load';
// The sense the chosen task's file holds: true, false, or undefined for an older file.
let chosenSense;

// The chosen task's name as the index gives it, '' when none is chosen.
const chosenName = () => $('Form3ComboBox1').value;

function clearChooserFields() {
  for (const id of Object.values(chooserFields)) $(id).value = '';
  chosenSense = undefined;
}

export async function openChooser(mode) {
  const list = await storage.call({ op: 'list' });
  const combo = $('Form3ComboBox1');
  combo.textContent = '';
  // The value keeps the name exact; an option's text alone would lose its spaces. The
  // text shows the sense the file holds beside the name, none for an older file.
  list.names.forEach((name, i) => {
    const sense = Array.isArray(list.senses) ? list.senses[i] : '';
    combo.add(new Option(sense ? `${name} (${sense})` : name, name));
  });
  combo.selectedIndex = -1;
  if (list.message) await showInfo(list.message);
  chooserMode = mode;
  $('Form3Caption').textContent = modes[mode][0];
  clearChooserFields();
  $('Form3Button1').textContent = modes[mode][1];
  showModal($('Form3'));
  combo.focus();
}

$('Form3ComboBox1').addEventListener('change', async () => {
  clearChooserFields();
  const name = chosenName();
  if ($('Form3ComboBox1').selectedIndex < 0) return;
  const answer = await storageAnswer(storage.call({ op: 'load', name }));
  if (answer.done) {
    writeTask(chooserFields, answer.task);
    chosenSense = answer.task.maximize;
  }
});

$('Form3Button1').addEventListener('click', async () => {
  const combo = $('Form3ComboBox1');
  if (chooserMode === 'delete') {
    const index = combo.selectedIndex;
    const name = chosenName();
    // A chosen task is gone for good: the page asks first. Nothing chosen goes to the
    // core, which says so.
    if (index >= 0 && !await ask(`Da li zaista zelite obrisati zadatak ${name}?`)) return;
    const answer = await storageAnswer(storage.call({ op: 'delete', chosen: index >= 0, name }), `Zadatak ${name} je obrisan.`);
    if (answer.done) {
      combo.remove(index);
      combo.selectedIndex = -1;
      clearChooserFields();
    }
  } else if (chooserMode === 'change') {
    const name = chosenName();
    await storageAnswer(storage.call({ op: 'change', name, task: readTask(chooserFields) }), `Zadatak ${name} je promijenjen.`);
  } else {
    // The task goes into the window, which the chooser no longer hides.
    writeTask(windowFields, readTask(chooserFields));
    // A file that holds its sense sets max or min; an older one keeps the window's choice.
    if (typeof chosenSense === 'boolean') $(chosenSense ? 'Button1Maks' : 'Button2Min').checked = true;
    clearResults();
    fieldMemory.save();
    if (combo.selectedIndex >= 0) {
      $('Form3').close();
      toast.show(`Zadatak ${chosenName()} je ucitan.`);
      $('objective').focus();
    }
  }
});

$('Form3Izvezi').addEventListener('click', async () => {
  if ($('Form3ComboBox1').selectedIndex < 0) return;
  const name = chosenName();
  const answer = await storageAnswer(storage.call({ op: 'load', name }));
  if (!answer.done) return;
  const fileName = (await storage.call({ op: 'fileName', name })).fileName;
  const bytes = storage.fileBytes(fileName);
  if (bytes) download(fileName, bytes, 'text/plain');
});
$('Form3Close').addEventListener('click', () => $('Form3').close());

// ---- import ----------------------------------------------------------------------
// A file that cannot be read as a task is not a badly saved task: the import says what it is.
function notATask(answer, fileName) {
  if (answer.done || answer.message !== 'Zadatak nije ispravno snimljen!') return answer;
  return { ...answer, message: `Fajl ${fileName} nije zadatak ovog programa.` };
}

$('ImportFile').addEventListener('change', async () => {
  const input = $('ImportFile');
  const file = input.files[0];
  input.value = '';
  if (!file) return;
  const answer = await storageAnswer(storage.importFile(file).then((a) => notATask(a, file.name)));
  if (answer.done && !answer.message) toast.show(answer.name ? `Zadatak ${answer.name} je uvezen.` : 'Zadatak je uvezen.');
});
