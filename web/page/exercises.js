// "Zadaci za vjezbu...": the dialog of the exercise sets. The core generates the set in
// its own worker ("Prekini" ends it); the page makes the two PDFs, and offers the files
// as downloads, as one zip, or adds the tasks to the browser's stored tasks through the
// save command the save dialog uses. Every outcome is written in the dialog's status line.
import * as storage from './storage.js';
import * as sheets from './exercise_sheets.js';
import * as share from './share.js';
import { download } from './download.js';

const $ = (id) => document.getElementById(id);
let worker = null;
let nextId = 1;
let lastSet = null; // {answer, sheet, key}: the last complete set
let generating = false; // a preview waits while a set is generated

const kinds = ['any', 'inside', 'boundary', 'penalty'];

function request(count) {
  return {
    count: count === undefined ? Number($('VjezbaCount').value) : count,
    seed: $('VjezbaSeed').value.trim(),
    minIterations: Number($('VjezbaMin').value),
    maxIterations: Number($('VjezbaMax').value),
    sense: $('VjezbaSense').value,
    kind: kinds[$('VjezbaKind').selectedIndex],
  };
}

function status(text) {
  $('VjezbaStatus').textContent = text;
}

function setBusy(busy) {
  for (const id of ['VjezbaCount', 'VjezbaSeed', 'VjezbaMin', 'VjezbaMax', 'VjezbaSense', 'VjezbaKind',
    'VjezbaGenerisi', 'VjezbaZatvori']) $(id).disabled = busy;
  $('VjezbaPrekini').disabled = !busy;
  for (const id of ['VjezbaZadaci', 'VjezbaRjesenja', 'VjezbaCsv', 'VjezbaZip', 'VjezbaSnimi']) {
    $(id).disabled = busy || lastSet === null;
  }
}

// One request to a fresh worker; resolves with the core's answer, or null when stopped.
let settle = null;
function generate(wanted, onProgress) {
  stop();
  worker = new Worker('exercise_worker.js', { type: 'module' });
  const id = nextId++;
  return new Promise((resolve, reject) => {
    settle = resolve;
    worker.onmessage = (event) => {
      if (event.data.kind === 'progress') {
        if (onProgress) onProgress(event.data.kept, event.data.examined);
        return;
      }
      if (event.data.id !== id) return;
      settle = null;
      resolve(event.data.answer);
    };
    worker.onerror = (event) => {
      settle = null;
      reject(new Error(event.message || 'worker error'));
    };
    worker.postMessage({ id, request: wanted });
  });
}

function stop() {
  if (worker) worker.terminate();
  worker = null;
  if (settle) {
    const done = settle;
    settle = null;
    done(null);
  }
}

// The first task does not depend on how many follow: a set of one shows it.
// The text of a seed no longer in the fields is never left on view: the preview empties
// at once, and only the newest request's answer fills it.
let previewTimer = null;
let previewAsked = 0;
function schedulePreview() {
  clearTimeout(previewTimer);
  previewAsked++;
  $('VjezbaPreview').value = '';
  previewTimer = setTimeout(preview, 250);
}
async function preview() {
  if (generating) return;
  const mine = previewAsked;
  const answer = await generate(request(1));
  if (answer === null || mine !== previewAsked) return;
  if (answer.error) {
    $('VjezbaPreview').value = answer.error;
  } else if (answer.found === 0) {
    $('VjezbaPreview').value = 'Trazeni uslovi ne daju ni jedan zadatak.';
  } else {
    const count = Number($('VjezbaCount').value);
    const name = 'v' + '1'.padStart(Math.max(2, String(count).length), '0');
    const lines = answer.sheet[0].slice();
    lines[0] = 'Zadatak ' + name;
    const task = answer.tasks[0];
    lines.push('', 'Rjesenje zadatka je: ' + task.solution,
      'Izvrseno je ukupno: ' + task.iterations + ' iteracija.', 'Tacan optimum: ' + task.optimum);
    $('VjezbaPreview').value = lines.join('\n');
  }
}

async function generisi() {
  const wanted = request();
  lastSet = null;
  $('VjezbaProgress').max = Math.max(1, wanted.count);
  $('VjezbaProgress').value = 0;
  status('Generisanje ...');
  setBusy(true);
  generating = true;
  let answer;
  try {
    answer = await generate(wanted, (kept) => { $('VjezbaProgress').value = kept; });
  } catch (error) {
    answer = { error: String(error.message || error) };
  }
  generating = false;
  if (answer === null) {
    status('Prekinuto. Nista nije snimljeno.');
  } else if (answer.error) {
    status(answer.error);
  } else if (!answer.complete) {
    status(`Trazeni uslovi daju samo ${answer.found} razlicitih zadataka od ${wanted.count} ` +
      `(ispitano ${answer.candidates} kandidata). Nista nije snimljeno.`);
  } else {
    $('VjezbaProgress').value = wanted.count;
    lastSet = {
      answer,
      sheet: sheets.sheetPdf(answer.sheetTitle, answer.sheet, false, (answer.links || []).map(share.sheetLink)),
      key: sheets.sheetPdf(answer.keyTitle, answer.key, true),
    };
    status(`Napravljeno ${answer.found} zadataka. Preuzmite fajlove ili ih dodajte u snimljene zadatke.`);
  }
  setBusy(false);
}

function latin1(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

// Every file a set gives, as the command line writes them into its folder.
function setFiles() {
  const files = {};
  for (const file of lastSet.answer.files) files[file.name] = latin1(file.text);
  files['zadaci.pdf'] = lastSet.sheet;
  files['rjesenja.pdf'] = lastSet.key;
  return files;
}

function zipName() {
  return `vjezba-${$('VjezbaSeed').value.trim()}.zip`;
}

// The tasks go into the browser's store one by one through the save dialog's command;
// the first refusal stops them and is shown.
async function snimi() {
  let saved = 0;
  // Each save waits for the other tabs' commands.
  status('Snimanje ...');
  for (const task of lastSet.answer.tasks) {
    const answer = await storage.call({
      op: 'save',
      task: {
        name: task.name, objective: task.objective, constraints: task.constraints,
        x0: task.x0, y0: task.y0, accuracy: task.accuracy, constant: task.constant,
      },
    });
    if (!answer.done) {
      status(`Zadatak ${task.name}: ${answer.message.replace(/\r/g, ' ')} Snimljeno ${saved} zadataka.`);
      return;
    }
    saved++;
  }
  status(`Snimljeno ${saved} zadataka u snimljene zadatke preglednika.`);
}

function open() {
  const dialog = $('Vjezba');
  // Modal: the window behind cannot be reached while the set is being made.
  if (!dialog.open) dialog.showModal();
  setBusy(false);
  schedulePreview();
}

function wire() {
  for (const id of ['VjezbaCount', 'VjezbaSeed', 'VjezbaMin', 'VjezbaMax', 'VjezbaSense', 'VjezbaKind']) {
    $(id).addEventListener('input', schedulePreview);
    $(id).addEventListener('change', schedulePreview);
  }
  $('VjezbaGenerisi').addEventListener('click', generisi);
  $('VjezbaPrekini').addEventListener('click', stop);
  $('VjezbaZatvori').addEventListener('click', () => $('Vjezba').close());
  $('VjezbaZadaci').addEventListener('click', () => download('zadaci.pdf', lastSet.sheet, 'application/pdf'));
  $('VjezbaRjesenja').addEventListener('click', () => download('rjesenja.pdf', lastSet.key, 'application/pdf'));
  $('VjezbaCsv').addEventListener('click', () => download('pregled.csv', latin1(lastSet.answer.csv), 'text/csv'));
  $('VjezbaZip').addEventListener('click', () => download(zipName(), self.fflate.zipSync(setFiles()), 'application/zip'));
  $('VjezbaSnimi').addEventListener('click', snimi);
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wire);
else wire();

// For scripts and the browser tests: the last complete set's files, by name.
// The files of the last complete set, or null.
const files = () => (lastSet ? setFiles() : null);

export { open, stop, files, zipName };
