// "Uticaj konstante K": the last solved task solved again with each K of a list, by the
// core in the solve worker; a table, a small plot of the distance from the true optimum
// and of the iterations against |K|, and the core's sentence about what it shows.
// A row's "Rijesi" solves the task with that K in the window, as "Izracunaj" does.
import { gradijent } from './api.js';

const svgNs = 'http://www.w3.org/2000/svg';
const $ = (id) => document.getElementById(id);
// Distances below this show as 0.00000; the axis stops there.
const smallest = 1e-5;
const titles = ['K', 'kraj', 'iteracija', 'rjesenje', 'F', 'narusenje', 'udaljenost od optimuma', 'rijesi'];
const endingWords = { converged: 'kraj', diverged: 'divergira', bound: 'granica', fault: 'greska', refused: 'odbijen', cancelled: 'prekinut' };
const distanceColor = '#14289f';
const iterationsColor = '#e66e00';

let task = null; // the task of the last solve, without its constant
let taskKey = '';
let solveWith = null;
let showInfo = null;
let lastAnswer = null;
const taskListeners = new Set();

function el(name, attrs, parent) {
  const node = document.createElementNS(svgNs, name);
  for (const [key, value] of Object.entries(attrs || {})) node.setAttribute(key, value);
  if (parent) parent.appendChild(node);
  return node;
}

function text(parent, x, y, content, attrs) {
  el('text', { x, y, ...attrs }, parent).textContent = content;
}

function mark(parent, x, y, ending, color) {
  const r = 5;
  if (ending === 'converged') {
    el('circle', { cx: x, cy: y, r, fill: color, class: 'mark-' + ending }, parent);
  } else if (ending === 'diverged') {
    el('path', { d: `M${x - r} ${y - r}L${x + r} ${y + r}M${x - r} ${y + r}L${x + r} ${y - r}`, stroke: color, 'stroke-width': 2, class: 'mark-' + ending }, parent);
  } else if (ending === 'bound') {
    el('rect', { x: x - r, y: y - r, width: 2 * r, height: 2 * r, fill: color, class: 'mark-' + ending }, parent);
  } else {
    el('path', { d: `M${x} ${y - r}L${x + r} ${y + r}L${x - r} ${y + r}Z`, fill: color, class: 'mark-' + ending }, parent);
  }
}

// |K| and the distance on logarithmic axes in whole decades, the iterations linear.
function renderPlot(container, points) {
  container.textContent = '';
  const drawn = points.filter((p) => p.punishing).sort((a, b) => a.magnitude - b.magnitude);
  const width = Math.max(280, Math.round(container.clientWidth || 600));
  const height = Math.round(Math.min(320, Math.max(200, width * 0.5)));
  const m = { left: 52, right: 40, top: 26, bottom: 36 };
  const svg = el('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'img', 'aria-label': 'Udaljenost od optimuma i broj iteracija u zavisnosti od |K|' }, container);
  const area = { x: m.left, y: m.top, w: width - m.left - m.right, h: height - m.top - m.bottom };
  el('rect', { x: area.x, y: area.y, width: area.w, height: area.h, class: 'axis' }, svg);
  if (drawn.length === 0) {
    text(svg, area.x + area.w / 2, area.y + area.h / 2, 'Nema K sa znakom kazne za prikaz.', { 'text-anchor': 'middle', class: 'title' });
    return;
  }
  let kLow = Math.floor(Math.log10(drawn[0].magnitude));
  let kHigh = Math.ceil(Math.log10(drawn[drawn.length - 1].magnitude));
  if (kHigh <= kLow) { kLow -= 1; kHigh += 1; }
  const distances = drawn.filter((p) => p.distance !== null).map((p) => Math.max(p.distance, smallest));
  const dLow = Math.floor(Math.log10(Math.min(1, ...distances)));
  const dHigh = Math.max(Math.ceil(Math.log10(Math.max(smallest, ...distances))), dLow + 1);
  const iHigh = Math.ceil(Math.max(1, ...drawn.map((p) => p.iterations)) * 1.1);
  const X = (k) => area.x + (Math.log10(k) - kLow) / (kHigh - kLow) * area.w;
  const DY = (d) => area.y + area.h - (Math.log10(Math.max(d, smallest)) - dLow) / (dHigh - dLow) * area.h;
  const IY = (n) => area.y + area.h - n / iHigh * area.h;
  for (let e = kLow; e <= kHigh; e++) {
    text(svg, X(10 ** e), area.y + area.h + 14, e >= 0 ? '1' + '0'.repeat(e) : '1E' + e, { 'text-anchor': 'middle', class: 'tick-label' });
  }
  text(svg, area.x + area.w / 2, height - 4, '|K|', { 'text-anchor': 'middle', class: 'tick-label' });
  for (let e = dLow; e <= dHigh; e++) {
    text(svg, area.x - 4, DY(10 ** e) + 4, e >= 0 ? '1' + '0'.repeat(e) : '1E' + e, { 'text-anchor': 'end', fill: distanceColor, class: 'tick-label' });
  }
  for (let s = 0; s <= 4; s++) {
    const n = Math.round(iHigh * s / 4);
    text(svg, area.x + area.w + 4, IY(n) + 4, String(n), { fill: iterationsColor, class: 'tick-label' });
  }
  text(svg, 4, 14, 'udaljenost od optimuma', { fill: distanceColor, class: 'tick-label' });
  text(svg, width - 4, 14, 'iteracije', { fill: iterationsColor, 'text-anchor': 'end', class: 'tick-label' });
  const line = (pts) => pts.map((p, i) => (i ? 'L' : 'M') + p[0].toFixed(2) + ' ' + p[1].toFixed(2)).join('');
  const iterationPoints = drawn.map((p) => [X(p.magnitude), IY(p.iterations)]);
  const distancePoints = drawn.filter((p) => p.distance !== null).map((p) => [X(p.magnitude), DY(p.distance)]);
  el('path', { d: line(iterationPoints), fill: 'none', stroke: iterationsColor, 'stroke-width': 1.5, 'stroke-dasharray': '5 3', class: 'iterations-line' }, svg);
  el('path', { d: line(distancePoints), fill: 'none', stroke: distanceColor, 'stroke-width': 1.5, class: 'distance-line' }, svg);
  drawn.forEach((p, i) => {
    mark(svg, iterationPoints[i][0], iterationPoints[i][1], p.ending, iterationsColor);
    if (p.distance !== null) mark(svg, X(p.magnitude), DY(p.distance), p.ending, distanceColor);
  });
}

function fillTable(rows) {
  const table = $('StudyTable');
  table.tHead.textContent = '';
  table.tBodies[0].textContent = '';
  const head = table.tHead.insertRow();
  for (const title of titles) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = title;
    head.appendChild(th);
  }
  for (const row of rows) {
    const tr = table.tBodies[0].insertRow();
    const cells = [String(row.constant), endingWords[row.ending] || row.ending, row.iterations, row.solution,
      row.f || '', row.violation || '', row.distance || ''];
    for (const cell of cells) tr.insertCell().textContent = cell;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Rijesi';
    button.title = 'Upisuje K=' + row.constant + ' u polje "Konstanta" i racuna zadatak';
    button.addEventListener('click', () => { if (solveWith) solveWith(String(row.constant)); });
    tr.insertCell().appendChild(button);
  }
}

function showEmpty(why) {
  lastAnswer = null;
  $('StudyTable').tHead.textContent = '';
  $('StudyTable').tBodies[0].textContent = '';
  $('StudyPlot').textContent = '';
  $('StudySummary').textContent = why;
}

function show(answer) {
  lastAnswer = answer;
  fillTable(answer.rows);
  renderPlot($('StudyPlot'), answer.plot);
  $('StudySummary').textContent = (answer.reference ? answer.reference + '\n' : '') + answer.summary;
}

async function izracunajUticaj() {
  if (!task || $('StudySection').getAttribute('aria-busy') === 'true') return;
  $('StudySection').setAttribute('aria-busy', 'true');
  $('IzracunajUticaj').disabled = true;
  showEmpty('Racunam...');
  try {
    const answer = await gradijent.study({ ...task, constants: $('StudyConstants').value });
    if (answer.refused) {
      showEmpty('');
      await showInfo(answer.refused);
    } else {
      show(answer);
    }
  } catch (error) {
    showEmpty(String(error && error.message || error));
  } finally {
    $('IzracunajUticaj').disabled = false;
    $('StudySection').removeAttribute('aria-busy');
  }
}

// The task of a finished solve: a task other than the last studied one empties the
// panel and puts its default list in the field.
function setTask(fields) {
  const next = { objective: fields.objective, constraints: fields.constraints, x0: fields.x0, y0: fields.y0, accuracy: fields.accuracy, maximize: fields.maximize };
  const key = JSON.stringify(next);
  $('StudySection').hidden = false;
  if (key === taskKey) return;
  task = next;
  taskKey = key;
  $('StudyConstants').value = next.maximize ? '-1,-10,-100,-1000,-10000' : '1,10,100,1000,10000';
  showEmpty('Izaberite "Izracunaj uticaj".');
  for (const listener of taskListeners) listener();
}

function init(options) {
  solveWith = options.solveWith;
  showInfo = options.showInfo;
  $('IzracunajUticaj').addEventListener('click', izracunajUticaj);
  $('StudyConstants').addEventListener('keydown', (event) => {
    if (event.key === 'Enter') izracunajUticaj();
  });
}

// The results were emptied: there is no task to study any more.
function forget() {
  task = null;
  taskKey = '';
  showEmpty('');
  $('StudySection').hidden = true;
  for (const listener of taskListeners) listener();
}

// The task of the study and its list of constants as the field has it; null with no task.
function request() {
  return task ? { ...task, constants: $('StudyConstants').value } : null;
}

// listener(): the study's task changed or was forgotten.
function onTaskChange(listener) {
  taskListeners.add(listener);
}

function rerender() {
  if (lastAnswer) renderPlot($('StudyPlot'), lastAnswer.plot);
}

export { init, setTask, forget, rerender, request, onTaskChange };
