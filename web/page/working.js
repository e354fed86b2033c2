// The working of one iteration beside the table, in the texts of the desktop's working
// pane and of gradijent-cli solve --trace. The worker that solved the run computes it.
import { gradijent } from './api.js';
import { appendTerms } from './terms.js';

const $ = (id) => document.getElementById(id);
let shownFor = 0; // the iteration whose working is on view
let asked = 0;    // the latest iteration asked for: an older answer is dropped

function clear() {
  shownFor = 0;
  asked = 0;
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
  let answer;
  try {
    answer = await gradijent.working({ first: wanted, last: wanted });
  } catch (error) {
    if (asked === wanted) $('WorkingText').textContent = String(error.message || error);
    return;
  }
  if (asked !== wanted || answer.working.length === 0) return;
  shownFor = wanted;
  $('WorkingTitle').textContent = `Rad iteracije ${wanted}`;
  $('WorkingText').textContent = '';
  appendTerms($('WorkingText'), answer.working[0].lines.join('\n'));
}

// The iteration whose working is on view, 0 when none.
const shownIteration = () => shownFor;

export { show, clear, shownIteration };
