// The working of one iteration beside the table, in the texts of the desktop's working
// pane and of gradijent-cli solve --trace, and the whole procedure to search, copy and
// print for handing in. The worker that solved the run computes both.
import { gradijent } from './api.js';
import * as toast from './toast.js';

const $ = (id) => document.getElementById(id);
let procedureLines = [];
let shownFor = 0; // the iteration whose working is on view
let asked = 0;    // the latest iteration asked for: an older answer is dropped

function clear() {
  shownFor = 0;
  asked = 0;
  procedureLines = [];
  $('WorkingTitle').textContent = 'Rad iteracije';
  $('WorkingText').textContent = '';
}

// The working of iteration k (1..count); a run without an iteration has none.
async function show(k, count) {
  if (count < 1) {
    $('WorkingTitle').textContent = 'Rad iteracije';
    $('WorkingText').textContent = 'Metoda nije napravila nijednu iteraciju.';
    return;
  }
  const wanted = Math.min(Math.max(1, k), count);
  asked = wanted;
  const answer = await gradijent.working({ first: wanted, last: wanted });
  if (asked !== wanted || answer.working.length === 0) return;
  shownFor = wanted;
  $('WorkingTitle').textContent = `Rad iteracije ${wanted}`;
  $('WorkingText').textContent = answer.working[0].lines.join('\n');
}

function renderProcedure(filter) {
  const pre = $('ProcedureText');
  pre.textContent = '';
  const needle = filter.trim().toUpperCase();
  let matches = 0;
  const fragment = document.createDocumentFragment();
  for (const line of procedureLines) {
    const hit = needle !== '' && line.toUpperCase().includes(needle);
    if (hit) {
      matches++;
      const mark = document.createElement('mark');
      mark.textContent = line;
      fragment.appendChild(mark);
      fragment.appendChild(document.createTextNode('\n'));
    } else {
      fragment.appendChild(document.createTextNode(line + '\n'));
    }
  }
  pre.appendChild(fragment);
  $('ProcedureMatches').textContent = needle === '' ? '' : `Pronadjeno redova: ${matches}`;
  const first = pre.querySelector('mark');
  if (first) first.scrollIntoView({ block: 'center' });
}

async function openProcedure() {
  const answer = await gradijent.working({ first: 1, last: 1, procedure: true });
  procedureLines = answer.procedure || [];
  $('ProcedureSearch').value = '';
  renderProcedure('');
  $('ProcedureDialog').showModal();
  $('ProcedureSearch').focus();
}

$('ProcedureButton').addEventListener('click', openProcedure);
$('ProcedureSearch').addEventListener('input', () => renderProcedure($('ProcedureSearch').value));
$('ProcedureClose').addEventListener('click', () => $('ProcedureDialog').close());
$('ProcedureCopy').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText(procedureLines.join('\n'));
    toast.show('Postupak je kopiran.');
  } catch {
    toast.show('Kopiranje nije dozvoljeno; oznacite tekst i kopirajte ga.');
  }
});
// The print stylesheet shows only the procedure; "Sacuvaj kao PDF" in the browser's
// print dialog gives the file to hand in.
$('ProcedurePrint').addEventListener('click', () => {
  $('PrintArea').textContent = procedureLines.join('\n');
  document.body.classList.add('print-procedure');
  window.print();
});
window.addEventListener('afterprint', () => document.body.classList.remove('print-procedure'));

// The iteration whose working is on view, 0 when none.
const shownIteration = () => shownFor;

export { show, clear, openProcedure, shownIteration };
