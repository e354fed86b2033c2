// "Provjeri moj rad" on the page: a table with the run's columns and one row per point,
// which the student fills with their hand working. Every number is judged by the core
// (gradijent.check, the judge of gradijent-cli check): green right, red wrong, amber
// consistent with their own earlier mistake; the first wrong number's working is shown
// under the table with its faulty spot marked. The table is kept per task in localStorage,
// so the student's numbers are there again after a reload.
import { gradijent } from './api.js';
import { ask as askUser } from './confirm.js';
import { download } from './download.js';
import { fillMarkedWorking } from './marked_working.js';
import { taskLine } from './fields.js';

const $ = (id) => document.getElementById(id);
const columns = ['X', 'Y', 'F', 'dx', 'dy', 'h'];
const verdictClasses = ['right', 'wrong', 'consistent'];
let task = null;
let showError = (message) => Promise.resolve(message);

function quoted(text) {
  return '"' + text.replace(/"/g, '""') + '"';
}

// Kept under the task's text: the same task typed again finds its table.
const keptPrefix = 'gradijent/provjera/';
const keptKey = (t) => keptPrefix + taskLine(t);
const emptyCsv = 'k,' + columns.join(',') + '\n';

function keepTable() {
  if (!task) return;
  const csv = tableCsv();
  try {
    if (csv === emptyCsv) localStorage.removeItem(keptKey(task));
    else localStorage.setItem(keptKey(task), csv);
  } catch {
    // A full store: the table stays on the page, only not across a reload.
  }
}

function inputs() {
  return Array.from($('CheckTable').querySelectorAll('tbody input'));
}

// The table as a working file; quoted cells keep a decimal comma whole.
function tableCsv() {
  const lines = ['k,' + columns.join(',')];
  for (const tr of $('CheckTable').tBodies[0].rows) {
    const cells = Array.from(tr.querySelectorAll('input')).map((input) => input.value.trim());
    if (cells.some((cell) => cell !== '')) lines.push(tr.dataset.k + ',' + cells.map(quoted).join(','));
  }
  return lines.join('\n') + '\n';
}

// The core judges in the worker; a fault of it reads as the sheet's error line.
async function ask(csv) {
  try {
    return await gradijent.check({ ...task, csv, tolerance: $('CheckTolerance').value });
  } catch (error) {
    return { refusal: null, error: { text: String(error && error.message || error) }, rows: 0 };
  }
}

let asked = 0; // the latest check asked for: an older answer is dropped

function buildTable(rows) {
  const head = $('CheckTable').tHead;
  head.innerHTML = '';
  const tr = head.insertRow();
  for (const title of ['k', ...columns]) {
    const th = document.createElement('th');
    th.textContent = title;
    tr.appendChild(th);
  }
  const body = $('CheckTable').tBodies[0];
  body.innerHTML = '';
  for (let k = 0; k < rows; k += 1) {
    const row = body.insertRow();
    row.dataset.k = String(k);
    const th = document.createElement('th');
    th.textContent = String(k);
    row.appendChild(th);
    for (const column of columns) {
      const input = document.createElement('input');
      input.type = 'text';
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.dataset.column = column;
      input.setAttribute('aria-label', `k=${k} ${column}`);
      row.insertCell().appendChild(input);
    }
  }
}

function cellInput(k, column) {
  const row = $('CheckTable').tBodies[0].rows[k];
  return row ? row.querySelector(`input[data-column="${column}"]`) : null;
}

function showWorking(firstError) {
  fillMarkedWorking($('CheckWorking'), firstError);
}

// Busy while a check is on its way: the verdicts on view are those of an earlier table.
async function recheck() {
  const mine = ++asked;
  $('Provjera').setAttribute('aria-busy', 'true');
  const answer = await ask(tableCsv());
  if (mine !== asked) return answer;
  $('Provjera').removeAttribute('aria-busy');
  for (const input of inputs()) {
    input.classList.remove(...verdictClasses);
    input.title = input.value.trim() === '' ? '' : 'Nije broj: upisite broj sa tackom ili zarezom.';
  }
  if (answer.error) {
    $('CheckSummary').textContent = answer.error.text;
    return answer;
  }
  const counts = { right: 0, wrong: 0, consistent: 0 };
  for (const cell of answer.cells) {
    const input = cellInput(cell.k, cell.column);
    if (!input) continue;
    input.classList.add(cell.verdict);
    input.title = cell.text;
    counts[cell.verdict] += 1;
  }
  $('CheckSummary').textContent = `Tacno: ${counts.right} ; pogresno: ${counts.wrong} ; dosljedno: ${counts.consistent}` +
    (answer.toleranceValid ? '' : ' ; tolerancija nije broj, uzeta je 0') +
    (answer.cells.length > 0 && !answer.firstError ? '\nSvi brojevi su tacni ili dosljedni.' : '');
  showWorking(answer.firstError);
  return answer;
}

function fillFromSheet(sheet) {
  const rows = Math.max($('CheckTable').tBodies[0].rows.length, ...sheet.map((row) => row.k + 1));
  buildTable(rows);
  for (const row of sheet) {
    row.cells.forEach((text, c) => { cellInput(row.k, columns[c]).value = text; });
  }
}

// Opens the table for the task of the window, with the numbers kept for that task; a
// task without a run says why. The numbers of another task on view are discarded only
// after a "Da".
async function open(windowTask, errorBox) {
  const onView = task !== null && !$('Provjera').hidden && tableCsv() !== emptyCsv;
  if (onView && keptKey(task) !== keptKey(windowTask)) {
    if (!await askUser('U tabeli su brojevi drugog zadatka. Da li zelite odbaciti tu tabelu?')) return undefined;
    localStorage.removeItem(keptKey(task));
  }
  task = windowTask;
  showError = errorBox;
  const answer = await ask('k,X\n');
  if (answer.refusal !== null) {
    $('Provjera').hidden = true;
    return errorBox(answer.refusal);
  }
  $('CheckTask').textContent = taskLine(task);
  buildTable(answer.rows);
  const kept = localStorage.getItem(keptKey(task));
  if (kept !== null) {
    const read = await ask(kept);
    if (!read.error && Array.isArray(read.sheet)) fillFromSheet(read.sheet);
  }
  $('Provjera').hidden = false;
  await recheck();
  $('Provjera').scrollIntoView({ block: 'start' });
}

async function load(text) {
  const answer = await ask(text);
  if (answer.error) return showError(answer.error.text);
  fillFromSheet(answer.sheet);
  keepTable();
  await recheck();
  return undefined;
}

$('CheckTable').addEventListener('input', () => {
  keepTable();
  recheck();
});
$('CheckTolerance').addEventListener('input', recheck);
$('CheckLoad').addEventListener('click', () => $('CheckFile').click());
$('CheckFile').addEventListener('change', async () => {
  const file = $('CheckFile').files[0];
  $('CheckFile').value = '';
  if (file) await load(await file.text());
});
$('CheckSave').addEventListener('click', () => download('rad.csv', tableCsv(), 'text/csv'));

export { open, load, recheck, tableCsv };
