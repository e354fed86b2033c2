// The plot and the table of the last run's iterations, the working of the chosen row
// beside them, and the table as CSV files.
import * as plotView from './plot_view.js';
import * as working from './working.js';
import { download } from './download.js';

const $ = (id) => document.getElementById(id);
const tableLimit = 2000;
let lastHistory = null;

export const shownHistory = () => lastHistory;

// The row chosen in the table or on the plot: marked in both, its working beside.
function markRow(row) {
  const body = $('HistoryTable').tBodies[0];
  const old = body.querySelector('tr[aria-current="true"]');
  if (old) old.removeAttribute('aria-current');
  const tr = body.rows[row];
  if (tr) {
    tr.setAttribute('aria-current', 'true');
    const wrap = tr.closest('.table-wrap');
    const top = tr.offsetTop - wrap.clientHeight / 2;
    wrap.scrollTop = Math.max(0, top);
  }
  if (lastHistory) working.show(Math.max(1, lastHistory.rows[row].k), lastHistory.iterationCount || 0);
}

function selectRow(row) {
  plotView.select(row, true);
  markRow(row);
}
plotView.onSelect(markRow);

function fillTable(csv) {
  const lines = csv.split('\n').filter((line) => line !== '');
  const head = $('HistoryTable').tHead;
  const body = $('HistoryTable').tBodies[0];
  head.textContent = '';
  body.textContent = '';
  if (lines.length === 0) return;
  const headRow = head.insertRow();
  for (const name of lines[0].split(',')) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    headRow.appendChild(th);
  }
  const shown = Math.min(lines.length - 1, tableLimit);
  const fragment = document.createDocumentFragment();
  for (let i = 1; i <= shown; i++) {
    const tr = document.createElement('tr');
    for (const cell of lines[i].split(',')) {
      const td = document.createElement('td');
      td.textContent = cell;
      tr.appendChild(td);
    }
    fragment.appendChild(tr);
  }
  body.appendChild(fragment);
  const note = $('TableNote');
  note.hidden = lines.length - 1 <= tableLimit;
  note.textContent = `Prikazano je prvih ${tableLimit} od ${lines.length - 1} redova; CSV sadrzi sve.`;
}

// options.keepView: the plot keeps its region and landscape (a live run).
export function showHistory(history, optimum, options = {}) {
  lastHistory = history;
  $('Grafik').hidden = false;
  plotView.show(history, optimum, options);
  $('SolutionLine').textContent = history.summary || '';
  fillTable(history.csv);
  working.clear();
  const count = history.iterationCount || 0;
  if (count > 0) selectRow(Math.min(1, history.rows.length - 1));
  else working.show(0, 0);
}

export function hideHistory() {
  lastHistory = null;
  $('Grafik').hidden = true;
  plotView.hide();
  working.clear();
}

// The plot follows the width of the page (a phone turned, a window resized).
export function redraw() {
  if (lastHistory && !$('Grafik').hidden) plotView.redraw();
}

// A click on a row chooses its iteration; a row is reached by the keyboard through the
// stepper beside the plot.
$('HistoryTable').tBodies[0].addEventListener('click', (event) => {
  const tr = event.target.closest('tr');
  if (tr) selectRow(tr.sectionRowIndex);
});

$('IzveziCsvButton').addEventListener('click', () => {
  if (lastHistory) download('iteracije.csv', lastHistory.csv, 'text/csv');
});
// Semicolons, decimal commas and CR LF, as spreadsheets with local settings read them.
$('CsvSemicolonButton').addEventListener('click', () => {
  if (lastHistory) download('iteracije-tacka-zarez.csv', lastHistory.csvSemicolon, 'text/csv');
});
