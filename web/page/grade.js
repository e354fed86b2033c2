// "Pregledaj radove...": a class's workings graded against a set, as gradijent-cli grade
// grades a folder. The set (its zip or its files) and the workings (a zip or several
// files) are read here; the core grades them in the worker and gives the table of
// grade --json, shown one row per working, the refused files listed with their reason.
import { gradijent } from './api.js';
import { download } from './download.js';
import { showModal } from './dialogs.js';
import { chosenFiles, setTextFiles } from './set_files.js';

const $ = (id) => document.getElementById(id);
const titles = ['Rad', 'Zadatak', 'Tacno', 'Dosljedno', 'Pogresno', 'Prva greska', 'Bodovi'];
let table = null; // the last answer, for the CSV

function cellTexts(student) {
  const error = student.firstError ? `k=${student.firstError.k} ${student.firstError.column}` : '';
  return [student.file, student.task, student.right, student.consistent, student.wrong, error, student.score].map(String);
}

function show(answer) {
  const head = $('PregledTable').tHead;
  head.innerHTML = '';
  const titleRow = head.insertRow();
  for (const title of titles) {
    const th = document.createElement('th');
    th.textContent = title;
    titleRow.appendChild(th);
  }
  const body = $('PregledTable').tBodies[0];
  body.innerHTML = '';
  for (const student of answer.students) {
    const row = body.insertRow();
    row.dataset.file = student.file;
    for (const text of cellTexts(student)) row.insertCell().textContent = text;
  }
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
  show(answer);
  table = answer;
  $('PregledCsv').disabled = false;
  status.textContent = `Pregledano radova: ${answer.students.length}; nije pregledano: ${answer.refused.length}.`;
  return answer;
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
$('PregledZatvori').addEventListener('click', () => $('Pregled').close());

export { grade };
