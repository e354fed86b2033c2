// "Vjezbaj korak po korak" on the page: the practice session of gradijent-cli practice,
// kept by the solve worker (gradijent.practice). The working grows above one field as the
// procedure writes it, each answer followed by its verdict in colour; the buttons send the
// command's own inputs (? a hint, ?? the rule, ! the value, an empty line to go on with a
// wrong number). Every question and reply text is the worker's. The session's saved text
// stays in localStorage, so a reload replays it to the same question.
import { gradijent } from './api.js';
import { taskLine } from './fields.js';
import { appendTerms } from './terms.js';

const $ = (id) => document.getElementById(id);
// app.js reads the same key to resume a session after a reload.
const storageKey = 'gradijent/vjezba';
const savedAnswer = 'odgovor=';

let state = null; // the worker's last answer: question, finished, closing, summary, saved
let pending = null; // the line of the question on view, marked as the next one
let busy = false;

function remember(saved) {
  try {
    if (saved === null) localStorage.removeItem(storageKey);
    else localStorage.setItem(storageKey, saved);
  } catch {
    // A full store only costs the resume after a reload.
  }
}

function addLine(text, className) {
  const line = document.createElement('div');
  appendTerms(line, text);
  if (className) line.className = className;
  $('PracticeWorking').appendChild(line);
  return line;
}

// The question's lines: the procedure's lines before it when it is new, then its prompt.
function showQuestion(fresh) {
  if (pending) pending.remove();
  pending = null;
  const question = state.question;
  const open = Boolean(question) && !state.finished;
  if (open) {
    if (fresh) for (const line of question.before) addLine(line);
    pending = addLine(question.prompt, 'next');
    pending.setAttribute('aria-current', 'step');
    $('PracticePrompt').textContent = question.prompt;
  } else {
    for (const line of state.closing) addLine(line, 'closing');
    showSummary(state.summary);
  }
  $('PracticeForm').hidden = !open;
  $('PracticeEnd').hidden = !open;
  $('PracticeWorking').scrollTop = $('PracticeWorking').scrollHeight;
  keepInView();
}

// The field sticks to the foot of the screen, over the working's end when the page is
// scrolled higher: the page scrolls so the working's last line sits just above the field.
function keepInView() {
  if ($('Vjezbanje').hidden || $('PracticeForm').hidden) return;
  const height = window.visualViewport ? window.visualViewport.height : window.innerHeight;
  const below = $('PracticeWorking').getBoundingClientRect().bottom + $('PracticeForm').offsetHeight + 8 - height;
  if (below > 0) window.scrollBy(0, below);
}

// The reply's class: its verdict, or the help it gave.
function replyClass(reply) {
  if (reply.kind === 'verdict' || reply.kind === 'kept') return reply.verdict || '';
  return reply.kind === 'shown' ? 'shown' : 'help';
}

function showReply(line, reply) {
  const asked = pending ? pending.textContent : '';
  if (pending) pending.remove();
  pending = null;
  const cls = replyClass(reply);
  addLine(asked + line, 'answered ' + cls);
  // The first line is the verdict (or the help); the procedure's lines after a closed
  // question follow plain.
  reply.lines.forEach((text, i) => addLine(text, i === 0 ? 'reply ' + cls : 'reply'));
  // After a wrong number the same question waits, through its hint and rule too: the
  // student may keep that number.
  if (reply.closed) $('PracticeNastavi').hidden = true;
  else if (reply.verdict === 'wrong') $('PracticeNastavi').hidden = false;
}

// The summary's lines as a table: its heading names the columns in parentheses, each
// further line is "kind: n / n / n / n". Lines of another shape stay as text.
function showSummary(lines) {
  const box = $('PracticeSummary');
  box.textContent = '';
  const head = /^(.*) \((.*)\):$/.exec(lines[0] || '');
  const rows = lines.slice(1).map((line) => /^(.*): (\d+(?: \/ \d+)*)$/.exec(line));
  if (!head || rows.some((row) => !row)) {
    const pre = document.createElement('pre');
    pre.textContent = lines.join('\n');
    box.appendChild(pre);
  } else {
    const table = document.createElement('table');
    table.id = 'PracticeTable';
    table.createCaption().textContent = head[1];
    const top = table.createTHead().insertRow();
    for (const title of ['', ...head[2].split(' / ')]) {
      const th = document.createElement('th');
      th.textContent = title;
      top.appendChild(th);
    }
    const body = table.createTBody();
    for (const row of rows) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.textContent = row[1];
      tr.appendChild(th);
      for (const count of row[2].split(' / ')) tr.insertCell().textContent = count;
    }
    box.appendChild(table);
  }
  box.hidden = false;
}

function status(text) {
  $('PracticeStatus').textContent = text;
}

function reset(line) {
  $('PracticeWorking').textContent = '';
  $('PracticeSummary').hidden = true;
  $('PracticeSummary').textContent = '';
  $('PracticeNastavi').hidden = true;
  $('PracticeAnswer').value = '';
  $('PracticeTask').textContent = line;
  status('');
  pending = null;
}

function reveal() {
  $('Vjezbanje').hidden = false;
  $('Vjezbanje').scrollIntoView({ block: 'start' });
  keepInView();
  if (!$('PracticeForm').hidden) $('PracticeAnswer').focus({ preventScroll: true });
}

// One answer line to the worker; its reply joins the working.
async function answer(line) {
  if (busy || !state || state.finished) return;
  busy = true;
  $('Vjezbanje').setAttribute('aria-busy', 'true');
  try {
    const next = await gradijent.practice({ line });
    if (next.error) {
      status(next.error);
      return;
    }
    status('');
    showReply(line, next.reply);
    state = next;
    remember(state.saved);
    showQuestion(next.reply.closed);
    $('PracticeAnswer').value = '';
  } catch (error) {
    status(String(error && error.message || error));
  } finally {
    busy = false;
    $('Vjezbanje').removeAttribute('aria-busy');
  }
}

// Starts a session on the task of the window; a task the solve refuses says why.
async function open(task, infoBox) {
  const first = await gradijent.practice({ ...task, tolerance: '' });
  if (first.refusal !== null || first.error) {
    $('Vjezbanje').hidden = true;
    return infoBox(first.refusal !== null ? first.refusal : first.error);
  }
  state = first;
  remember(state.saved);
  reset(taskLine(task));
  showQuestion(true);
  reveal();
  return undefined;
}

// The stored session after a reload: the worker resumes its task and tolerance, and the
// stored answers are given again one by one, which writes the same working.
async function resume() {
  let saved;
  try {
    saved = localStorage.getItem(storageKey);
  } catch {
    saved = null;
  }
  if (!saved) return;
  const lines = saved.split('\n');
  const answers = lines.filter((line) => line.startsWith(savedAnswer))
    .map((line) => line.slice(savedAnswer.length).replace(/\\(.)/g, (all, c) => ({ n: '\n', r: '\r', '\\': '\\' })[c] ?? all));
  const first = await gradijent.practice({ saved: lines.filter((line) => !line.startsWith(savedAnswer)).join('\n') });
  if (first.refusal !== null || first.error) {
    remember(null);
    return;
  }
  state = first;
  const task = taskOfSaved(lines);
  reset(task ? taskLine(task) : '');
  showQuestion(true);
  for (const line of answers) {
    const next = await gradijent.practice({ line });
    if (next.error) break;
    showReply(line, next.reply);
    state = next;
    showQuestion(next.reply.closed);
  }
  remember(state.saved);
  reveal();
  document.documentElement.dataset.practice = 'resumed';
}

// The task line of a saved session, from its name=value lines.
function taskOfSaved(lines) {
  const value = (name) => {
    const line = lines.find((l) => l.startsWith(name + '='));
    return line === undefined ? null : line.slice(name.length + 1);
  };
  const objective = value('funkcija');
  if (objective === null) return null;
  return {
    objective,
    constraints: lines.filter((l) => l.startsWith('ogranicenje=')).map((l) => l.slice('ogranicenje='.length)),
    x0: value('x0'), y0: value('y0'), accuracy: value('tacnost'), constant: value('konstanta'),
    maximize: value('smjer') === 'max',
  };
}

// Ends the session before its last question, as the end of the input ends the command's.
function finish() {
  if (!state || state.finished) return;
  if (pending) pending.remove();
  pending = null;
  state = { ...state, question: null, finished: true };
  showQuestion(false);
  remember(null);
}

function close() {
  $('Vjezbanje').hidden = true;
  state = null;
  remember(null);
}

$('PracticeForm').addEventListener('submit', (event) => {
  event.preventDefault();
  answer($('PracticeAnswer').value.trim());
});
for (const [id, line] of [['PracticeSavjet', '?'], ['PracticePravilo', '??'], ['PracticePokazi', '!'], ['PracticeNastavi', '']]) {
  $(id).addEventListener('click', async () => {
    await answer(line);
    if (!$('PracticeForm').hidden) $('PracticeAnswer').focus({ preventScroll: true });
  });
}
$('PracticeEnd').addEventListener('click', finish);
$('PracticeClose').addEventListener('click', close);

export { open, resume, answer };
