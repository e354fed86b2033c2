// The page's window: the desktop main window's menu and buttons wired to the features,
// the start of the page, and the features that load when first opened.
import { gradijent } from './api.js';
import * as storage from './storage.js';
import * as toast from './toast.js';
import * as share from './share.js';
import * as fieldMemory from './field_memory.js';
import * as study from './study.js';
import { loadScripts } from './scripts.js';
import { menuCommand } from './menu.js';
import { showModal, showInfo, showError } from './dialogs.js';
import { windowFields, writeTask, windowTask, filterTyping } from './fields.js';
import { clearResults } from './results.js';
import { redraw } from './history_table.js';
import { izracunaj, solving } from './solve.js';
import { openSave, openChooser } from './stored_tasks.js';
import './procedure.js';
import { syncSliders } from './live.js';
import './study_paths.js';

const $ = (id) => document.getElementById(id);

filterTyping();

function zadatakNovi() {
  for (const id of ['objective', 'constraints', 'x0', 'y0', 'accuracy', 'constant']) $(id).value = '';
  clearResults();
  fieldMemory.save();
  study.forget();
}

// A feature of its own loads with its first use; one that cannot load (offline before
// the first visit cached it) says so.
function feature(module, name) {
  return module.catch(() => { throw new Error('Nije ucitano: ' + name); });
}
function withFeature(load, command) {
  return () => load().then(command, (error) => showError(error.message));
}
const loadCheck = () => feature(import('./check.js'), 'check.js');
const loadPractice = () => feature(import('./practice.js'), 'practice.js');
const loadGrade = () => feature(import('./grade.js'), 'grade.js');
const loadSetImport = () => feature(import('./set_import.js'), 'set_import.js');
const loadExercises = () => loadScripts(['jspdf.umd.min.js', 'fflate.js', 'vendor/qrcode.js'])
  .then(() => feature(import('./exercises.js'), 'exercises.js'));

menuCommand('zadatakNovi', zadatakNovi);
menuCommand('zadatakPozovi', () => openChooser('load'));
menuCommand('zadatakSnimi', openSave);
menuCommand('zadatakPromijeni', () => openChooser('change'));
menuCommand('zadatakObrisi', () => openChooser('delete'));
menuCommand('zadatakUvezi', () => $('ImportFile').click());
menuCommand('zadatakUveziSkup', () => $('ImportSetFile').click());
$('ImportSetFile').addEventListener('change', () => {
  const input = $('ImportSetFile');
  const files = Array.from(input.files);
  input.value = '';
  if (files.length > 0) withFeature(loadSetImport, (setImport) => setImport.importSet(files))();
});
menuCommand('zadatakPregledaj', withFeature(loadGrade, (grade) => grade.open()));
menuCommand('zadatakProvjeri', withFeature(loadCheck, (check) => check.open(windowTask(), showInfo)));
menuCommand('zadatakVjezbaj', withFeature(loadPractice, (practice) => practice.open(windowTask(), showInfo)));
menuCommand('zadatakVjezba', withFeature(loadExercises, (exercises) => exercises.open()));
$('Izracunaj').addEventListener('click', izracunaj);
$('Podijeli').addEventListener('click', () => share.open(windowTask()));
// Enter in a one-line field solves, as the form's default button would; in the
// constraints' memo Enter starts a line, and Ctrl+Enter solves.
for (const id of ['objective', 'x0', 'y0', 'accuracy', 'constant']) {
  $(id).addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      izracunaj();
    }
  });
}
$('constraints').addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
    event.preventDefault();
    izracunaj();
  }
});
$('IzracunajButton').addEventListener('click', izracunaj);
// A row of the study solves with its K, as "Izracunaj" does with the field.
study.init({
  showInfo,
  solveWith(constant) {
    if (solving()) return;
    $('constant').value = constant;
    // The results come into view: the row's button is far below them on a phone.
    izracunaj().then(() => $('GroupBox2').scrollIntoView({ block: 'start' }));
  },
});
$('OProgramu').addEventListener('click', () => {
  showModal($('Form4'));
  $('Form4Ok').focus();
  // The build writes the version module; it is read only when the box opens.
  import('./version.js').then(({ versionText }) => {
    $('AppVersion').textContent = 'Verzija ' + versionText;
  }, () => {});
});
$('Form4Ok').addEventListener('click', () => $('Form4').close());

// The plot follows the width of the page (a phone turned, a window resized).
let resizeTimer = null;
let lastWidth = window.innerWidth;
window.addEventListener('resize', () => {
  if (window.innerWidth === lastWidth) return;
  lastWidth = window.innerWidth;
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(() => {
    redraw();
    study.rerender();
  }, 150);
});

// The main window's show event.
$('Label13').textContent = 'NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija.';

// A link that carries a task fills the fields; otherwise the last typed fields return.
// A student sheet's link opens "Provjeri moj rad" for the task too.
function taskFromLink() {
  const task = share.taskOfLink(location.hash);
  if (!task) return false;
  writeTask(windowFields, task);
  if (typeof task.maximize === 'boolean') $(task.maximize ? 'Button1Maks' : 'Button2Min').checked = true;
  fieldMemory.save();
  toast.show('Zadatak iz veze je upisan u polja.');
  if (share.linkOpensCheck(location.hash)) withFeature(loadCheck, (check) => check.open(windowTask(), showInfo))();
  return true;
}

// Ready once the stored tasks are mended, as a command may read them at once.
Promise.all([gradijent.ready, storage.mended]).then(() => {
  if (!taskFromLink()) fieldMemory.restore();
  syncSliders();
  fieldMemory.watch();
  document.documentElement.dataset.ready = 'true';
  resumePractice();
});

// A practice session left open before a reload comes back at its question; the module
// loads only when there is one (practice.js names the same key).
function resumePractice() {
  let stored;
  try {
    stored = localStorage.getItem('gradijent/vjezba');
  } catch {
    stored = null;
  }
  if (stored) loadPractice().then((practice) => practice.resume()).catch((error) => showError(error.message));
}
window.addEventListener('hashchange', () => { if (gradijent.limits) taskFromLink(); });

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}
