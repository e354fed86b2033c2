// "Pregledaj radove...": a class's workings graded against a set, as gradijent-cli grade
// grades a folder. The set (its zip or its files) and the workings (a zip or several
// files) are read here; the core grades them in the worker and gives the table of
// grade --json, shown one row per working, the refused files listed with their reason.
import { gradijent } from './api.js';
import { download } from './download.js';
import { showModal } from './dialogs.js';
import { fillMarkedWorking } from './marked_working.js';
import { chosenFiles, setTextFiles } from './set_files.js';
import { loadScripts } from './scripts.js';
import { sheetPdf } from './exercise_sheets.js';

const $ = (id) => document.getElementById(id);
const titles = ['Rad', 'Zadatak', 'Tacno', 'Dosljedno', 'Pogresno', 'Prva greska', 'Bodovi'];
let table = null; // the last answer, for the CSV
// The column the table is sorted by and its direction; null: the order of the file names.
let sorted = null;

function cellTexts(student) {
  const error = student.firstError ? `k=${student.firstError.k} ${student.firstError.column}` : '';
  return [student.file, student.task, student.right, student.consistent, student.wrong, error, student.score].map(String);
}

// What a column sorts by: the numbers as numbers; the first error by its iteration, then
// its column, a working without error after every one with.
function sortKey(student, column) {
  switch (column) {
    case 2: return student.right;
    case 3: return student.consistent;
    case 4: return student.wrong;
    case 5: return student.firstError ? [student.firstError.k, student.firstError.column] : [Infinity, ''];
    case 6: return student.score;
    default: return cellTexts(student)[column];
  }
}

function compareKeys(a, b) {
  if (Array.isArray(a)) return compareKeys(a[0], b[0]) || compareKeys(a[1], b[1]);
  if (typeof a === 'number') return a === b ? 0 : (a < b ? -1 : 1);
  return a.localeCompare(b, 'bs', { numeric: true });
}

// The students in the table's order; equal keys keep the order of the file names.
function sortedStudents() {
  const students = [...table.students];
  if (!sorted) return students;
  const sign = sorted.ascending ? 1 : -1;
  return students.sort((a, b) => sign * compareKeys(sortKey(a, sorted.column), sortKey(b, sorted.column)));
}

// The header's buttons sort: a first click ascending, the same column again reversed.
function sortBy(column) {
  sorted = sorted && sorted.column === column ? { column, ascending: !sorted.ascending } : { column, ascending: true };
  showRows();
  $('PregledTable').tHead.querySelector(`button[data-column="${column}"]`).focus();
}

function showHead() {
  const head = $('PregledTable').tHead;
  head.innerHTML = '';
  const titleRow = head.insertRow();
  titles.forEach((title, column) => {
    const th = document.createElement('th');
    th.scope = 'col';
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'sort';
    button.dataset.column = String(column);
    button.textContent = title;
    button.addEventListener('click', () => sortBy(column));
    th.appendChild(button);
    titleRow.appendChild(th);
  });
}

function showRows() {
  const heads = $('PregledTable').tHead.rows[0].cells;
  for (let column = 0; column < heads.length; column++) {
    if (sorted && sorted.column === column) heads[column].setAttribute('aria-sort', sorted.ascending ? 'ascending' : 'descending');
    else heads[column].removeAttribute('aria-sort');
  }
  const body = $('PregledTable').tBodies[0];
  body.innerHTML = '';
  for (const student of sortedStudents()) {
    const row = body.insertRow();
    row.dataset.file = student.file;
    row.className = 'opens';
    row.title = 'Otvara oznaceni rad';
    cellTexts(student).forEach((text, column) => {
      const cell = row.insertCell();
      if (column > 0) {
        cell.textContent = text;
        return;
      }
      // The file's button reaches the row by keyboard; a click anywhere on the row opens it.
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'link';
      button.textContent = text;
      cell.appendChild(button);
    });
    row.addEventListener('click', () => showStudent(student));
  }
}

// A student's marked working, as the check shows it: every judged number with its
// verdict, then the working of the first error with its faulty spot marked.
function showStudent(student) {
  for (const row of $('PregledTable').tBodies[0].rows) {
    if (row.dataset.file === student.file) row.setAttribute('aria-current', 'true');
    else row.removeAttribute('aria-current');
  }
  const section = $('PregledRad');
  section.hidden = false;
  $('PregledRadNaslov').textContent = `Rad ${student.file}, zadatak ${student.task}`;
  $('PregledRadOcjena').textContent = `Tacno ${student.right}, dosljedno ${student.consistent}, pogresno ${student.wrong}, bodovi ${student.score}`;
  const cells = $('PregledRadBrojevi');
  cells.innerHTML = '';
  const working = student.working || { cells: [], firstError: null };
  for (const cell of working.cells) {
    const item = document.createElement('li');
    item.className = cell.verdict;
    item.dataset.k = String(cell.k);
    item.dataset.column = cell.column;
    item.textContent = cell.text;
    cells.appendChild(item);
  }
  const pre = $('PregledRadGreska');
  fillMarkedWorking(pre, working.firstError);
  if (!working.firstError) pre.textContent = 'Svi brojevi su tacni ili dosljedni.';
  $('PregledRadNaslov').focus();
}

function show(answer) {
  sorted = null;
  $('PregledRad').hidden = true;
  showHead();
  showRows();
  const refused = $('PregledOdbijeni');
  refused.innerHTML = '';
  for (const file of answer.refused) {
    const item = document.createElement('li');
    item.dataset.file = file.file;
    item.textContent = `Nije pregledan: ${file.file}: ${file.reason}`;
    refused.appendChild(item);
  }
}

function csvCell(text) {
  return /[;"\n\r]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
}

// The table as a CSV with ";", as the Bosnian settings of a spreadsheet read it.
function tableCsv() {
  const lines = [[...titles, 'Razlog'].join(';')];
  for (const student of table.students) lines.push([...cellTexts(student), ''].map(csvCell).join(';'));
  for (const file of table.refused) lines.push([file.file, '', '', '', '', '', '', '', file.reason].map(csvCell).join(';'));
  return lines.join('\r\n') + '\r\n';
}

// The grading of the chosen files; resolves with the core's answer (or null when nothing
// could be graded), so a test can compare it.
async function grade() {
  const status = $('PregledStatus');
  $('PregledCsv').disabled = true;
  $('PregledPdf').disabled = true;
  table = null;
  let set;
  let workings;
  try {
    set = setTextFiles(await chosenFiles($('PregledSkup').files));
    workings = (await chosenFiles($('PregledRadovi').files)).map((f) => ({ file: f.name, text: f.text }));
  } catch (error) {
    status.textContent = error.message;
    return null;
  }
  if (set.length === 0 || workings.length === 0) {
    status.textContent = 'Izaberite skup zadataka i radove.';
    return null;
  }
  status.textContent = 'Pregledam radove...';
  $('PregledPregledaj').disabled = true;
  let answer;
  try {
    answer = await gradijent.grade({ set, workings });
  } catch (error) {
    answer = { error: String(error && error.message || error) };
  } finally {
    $('PregledPregledaj').disabled = false;
  }
  if (answer.error) {
    status.textContent = answer.error;
    return null;
  }
  table = answer;
  show(answer);
  $('PregledCsv').disabled = false;
  $('PregledPdf').disabled = false;
  status.textContent = `Pregledano radova: ${answer.students.length}; nije pregledano: ${answer.refused.length}.`;
  return answer;
}

// The class summary as gradijent-cli grade --out NAME.pdf writes it: the table on the
// first page, then a page per student with the marked working; the lines are the core's.
async function summaryPdf() {
  const status = $('PregledStatus');
  try {
    await loadScripts(['jspdf.umd.min.js']);
  } catch (error) {
    status.textContent = error.message;
    return;
  }
  download('pregled-radova.pdf', sheetPdf(table.summary.title, table.summary.blocks, true, [], true), 'application/pdf');
}

export function open() {
  showModal($('Pregled'));
  $('PregledSkupIzbor').focus();
}

// The browser's own file button would speak its own language: the dialog's buttons open
// the hidden inputs, and a line beside each says what was chosen.
function chosenText(files) {
  if (files.length === 0) return 'Nista nije izabrano.';
  return files.length === 1 ? files[0].name : `Izabrano fajlova: ${files.length}`;
}
for (const [input, button, note] of [['PregledSkup', 'PregledSkupIzbor', 'PregledSkupIzabrano'],
  ['PregledRadovi', 'PregledRadoviIzbor', 'PregledRadoviIzabrano']]) {
  $(button).addEventListener('click', () => $(input).click());
  $(input).addEventListener('change', () => { $(note).textContent = chosenText($(input).files); });
}

$('PregledPregledaj').addEventListener('click', grade);
$('PregledCsv').addEventListener('click', () => download('pregled-radova.csv', tableCsv(), 'text/csv'));
$('PregledPdf').addEventListener('click', summaryPdf);
$('PregledZatvori').addEventListener('click', () => $('Pregled').close());

export { grade };
