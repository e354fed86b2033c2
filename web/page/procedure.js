// "Cijeli postupak": the whole procedure of the last run, to read, search, copy and print
// for handing in. A long run's procedure runs to gigabytes, so the dialog computes only
// the iterations in view, a few at a time as the text scrolls; a search, a copy and a
// print go through every iteration in the worker, with progress, and "Prekini" stops them.
import { gradijent, Cancelled } from './api.js';
import * as toast from './toast.js';
import { appendTerms } from './terms.js';

const $ = (id) => document.getElementById(id);
const batch = 4;         // iterations asked for at a time
const keptBlocks = 48;   // iterations kept in the text; those far from view are dropped
const nearPx = 400;      // how close to an end of the text the next iterations are asked for

let outline = null;      // {count, header, footer} of the run on view
let from = 1;            // the iterations in the text: from..to
let to = 0;
let loading = false;
let needle = '';         // the search's text, upper case; '' for none
let found = [];          // the iterations that hold it
let current = -1;        // the one of them on view
let total = 0;           // the lines that hold it
let job = null;          // the search, copy or print on its way
let searchTimer = null;

const pre = () => $('ProcedureText');

// The lines of a part of the procedure, those that hold the search's text marked.
function linesNode(lines, k) {
  const part = document.createElement('span');
  if (k !== undefined) part.dataset.k = String(k);
  let plain = '';
  const flush = () => {
    if (plain !== '') appendTerms(part, plain);
    plain = '';
  };
  for (const line of lines) {
    if (needle !== '' && line.toUpperCase().includes(needle)) {
      flush();
      const mark = document.createElement('mark');
      appendTerms(mark, line);
      part.appendChild(mark);
      plain = '\n';
    } else {
      plain += line + '\n';
    }
  }
  flush();
  return part;
}

function headerMatches() {
  if (needle === '') return 0;
  return [...outline.header, ...outline.footer].filter((line) => line.toUpperCase().includes(needle)).length;
}

// The working of iterations first..last, or null when the worker could not give it.
async function workingOf(first, last) {
  try {
    return (await gradijent.working({ first, last })).working;
  } catch (error) {
    say(String(error.message || error));
    return null;
  }
}

function say(text) {
  $('ProcedureMatches').textContent = text;
}

// The text begins at iteration k (the task above it when k is 1).
async function showFrom(k) {
  const text = pre();
  text.textContent = '';
  from = Math.max(1, Math.min(k, outline.count));
  to = from - 1;
  if (from === 1) text.appendChild(linesNode(outline.header));
  await loadAfter();
  await fill();
}

// More iterations until the text overflows its box, so that it can scroll.
async function fill() {
  const text = pre();
  while (to < outline.count && text.scrollHeight <= text.clientHeight + nearPx) {
    if (!(await loadAfter())) return;
  }
  if (to >= outline.count) await loadAfter();
}

// The next iterations below the text, the result after the last; false when none came.
async function loadAfter() {
  if (loading || !outline) return false;
  const text = pre();
  if (to >= outline.count) {
    if (!text.querySelector('[data-footer]')) {
      const footer = linesNode(outline.footer);
      footer.dataset.footer = 'true';
      text.appendChild(footer);
    }
    return false;
  }
  loading = true;
  const asked = outline;
  const working = await workingOf(to + 1, Math.min(outline.count, to + batch));
  loading = false;
  if (!working || asked !== outline || working.length === 0) return false;
  for (const item of working) text.appendChild(linesNode(item.lines, item.k));
  to = working[working.length - 1].k;
  // Iterations far above the view are dropped, the view kept where it was.
  const blocks = text.querySelectorAll('[data-k]');
  if (blocks.length > keptBlocks) {
    const before = text.scrollHeight;
    const head = text.firstChild;
    if (head && !head.dataset.k) head.remove();
    for (let i = 0; i < blocks.length - keptBlocks; i++) blocks[i].remove();
    from = Number(text.querySelector('[data-k]').dataset.k);
    text.scrollTop -= before - text.scrollHeight;
  }
  return true;
}

// The iterations above the text, the task above the first.
async function loadBefore() {
  if (loading || !outline || from <= 1) return;
  loading = true;
  const asked = outline;
  const first = Math.max(1, from - batch);
  const working = await workingOf(first, from - 1);
  loading = false;
  if (!working || asked !== outline || working.length === 0) return;
  const text = pre();
  const before = text.scrollHeight;
  const fragment = document.createDocumentFragment();
  if (first === 1) fragment.appendChild(linesNode(outline.header));
  for (const item of working) fragment.appendChild(linesNode(item.lines, item.k));
  text.insertBefore(fragment, text.firstChild);
  from = first;
  text.scrollTop += text.scrollHeight - before;
}

function onScroll() {
  const text = pre();
  if (text.scrollTop + text.clientHeight > text.scrollHeight - nearPx) loadAfter();
  else if (text.scrollTop < nearPx) loadBefore();
}

// A job through every iteration: its progress beside the search field, "Prekini" shown
// while it runs. Its answer, or null when it was stopped or failed (then said so).
async function throughAll(request, doing) {
  stopJob();
  const count = outline.count;
  $('ProcedureStop').hidden = false;
  say(`${doing}: iteracija 0 od ${count}`);
  const mine = gradijent.working(request, { onProgress: (k) => say(`${doing}: iteracija ${k} od ${count}`) });
  job = mine;
  try {
    return await mine;
  } catch (error) {
    if (job === mine) say(error instanceof Cancelled ? 'Prekinuto.' : String(error.message || error));
    return null;
  } finally {
    if (job === mine) {
      job = null;
      $('ProcedureStop').hidden = true;
    }
  }
}

function stopJob() {
  if (job) job.cancel();
  job = null;
  $('ProcedureStop').hidden = true;
}

async function search() {
  needle = $('ProcedureSearch').value.trim().toUpperCase();
  found = [];
  if (needle === '') {
    stopJob();
    say('');
    await showFrom(from);
    return;
  }
  const asked = needle;
  const answer = await throughAll({ first: 1, last: 0, search: needle }, 'Trazi se');
  if (!answer || asked !== needle) return;
  found = answer.iterations;
  current = found.length > 0 ? 0 : -1;
  total = answer.matches + headerMatches();
  sayWhere();
  await showMatch(found.length > 0 ? found[0] : 1);
}

// The text from iteration k, its first marked line in view.
async function showMatch(k) {
  await showFrom(k);
  const mark = pre().querySelector('mark');
  if (mark) mark.scrollIntoView({ block: 'center' });
}

// "Sljedeci" (Enter) goes to the next iteration that holds the text, after the last back
// to the first; "Prethodni" (Shift+Enter) the other way.
function stepMatch(step) {
  if (found.length === 0) return;
  current = (current + step + found.length) % found.length;
  sayWhere();
  showMatch(found[current]);
}

function sayWhere() {
  say(`Pronadjeno redova: ${total}` + (current >= 0 ? ` ; iteracija ${found[current]} (${current + 1} od ${found.length})` : ''));
}

// The whole procedure's lines, or null.
async function allLines(doing) {
  const answer = await throughAll({ first: 1, last: 0, procedure: true }, doing);
  if (!answer) return null;
  say('');
  return answer.procedure;
}

async function openProcedure() {
  let answer;
  try {
    answer = await gradijent.working({ first: 1, last: batch, outline: true });
  } catch (error) {
    toast.show(String(error.message || error));
    return;
  }
  outline = { count: answer.count, header: answer.header || [], footer: answer.footer || [] };
  needle = '';
  found = [];
  current = -1;
  $('ProcedureSearch').value = '';
  say('');
  const text = pre();
  text.textContent = '';
  text.appendChild(linesNode(outline.header));
  for (const item of answer.working) text.appendChild(linesNode(item.lines, item.k));
  from = 1;
  to = answer.working.length > 0 ? answer.working[answer.working.length - 1].k : 0;
  $('ProcedureDialog').showModal();
  text.scrollTop = 0;
  $('ProcedureSearch').focus();
  await fill();
}

$('ProcedureButton').addEventListener('click', openProcedure);
$('ProcedureText').addEventListener('scroll', onScroll, { passive: true });
$('ProcedureSearch').addEventListener('input', () => {
  clearTimeout(searchTimer);
  searchTimer = setTimeout(search, 300);
});
$('ProcedureSearch').addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    event.preventDefault();
    stepMatch(event.shiftKey ? -1 : 1);
  }
});
$('ProcedureNext').addEventListener('click', () => stepMatch(1));
$('ProcedurePrevious').addEventListener('click', () => stepMatch(-1));
$('ProcedureStop').addEventListener('click', stopJob);
$('ProcedureDialog').addEventListener('close', () => {
  clearTimeout(searchTimer);
  stopJob();
  outline = null;
  pre().textContent = '';
});
$('ProcedureClose').addEventListener('click', () => $('ProcedureDialog').close());
$('ProcedureCopy').addEventListener('click', async () => {
  const lines = await allLines('Kopira se');
  if (!lines) return;
  try {
    await navigator.clipboard.writeText(lines.join('\n'));
    toast.show('Postupak je kopiran.');
  } catch {
    toast.show('Kopiranje nije dozvoljeno; oznacite tekst i kopirajte ga.');
  }
});
$('ProcedurePrint').addEventListener('click', async () => {
  const lines = await allLines('Priprema za stampu');
  if (!lines) return;
  $('PrintArea').textContent = lines.join('\n');
  document.body.classList.add('print-procedure');
  window.print();
});
window.addEventListener('afterprint', () => document.body.classList.remove('print-procedure'));

export { openProcedure };
