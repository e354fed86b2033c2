// How a run ended, said on the page: the true optimum line and the core's explanation of
// the ending under the results, and the same explanation under the box that ended the run.
const $ = (id) => document.getElementById(id);
const narrow = () => window.matchMedia('(max-width: 600px)').matches;

// The first sentence of a text: up to a full stop, "!" or "?" followed by a space and a
// capital, or the whole text.
export function firstSentence(text) {
  const end = /[.!?](?=\s+["(]?[A-Z])/.exec(text);
  return end ? text.slice(0, end.index + 1) : text;
}

// The lines as paragraphs. A phone folds them under their first sentence: the summary
// shows it, and the paragraph keeps it in a span that the phone's style hides.
function fillLines(container, lines, details) {
  container.textContent = '';
  const lead = lines.length > 0 ? firstSentence(lines[0]) : '';
  lines.forEach((line, i) => {
    const p = document.createElement('p');
    if (i === 0 && lead !== '') {
      const span = document.createElement('span');
      span.className = 'lead';
      span.textContent = lead;
      p.append(span, line.slice(lead.length));
    } else {
      p.textContent = line;
    }
    container.appendChild(p);
  });
  if (details) details.querySelector('summary .first-sentence').textContent = lead;
  if (details) details.classList.toggle('has-lead', lead !== '');
}

// A refusal of the fields has nothing to explain: the box says all there is.
function hasExplanation(report) {
  return Array.isArray(report.explanation) && report.explanation.length > 0;
}

function show(report) {
  const section = $('Ending');
  if (!hasExplanation(report) && !report.reference) {
    section.hidden = true;
    return;
  }
  section.hidden = false;
  $('ReferenceLine').textContent = report.reference ? report.reference.text : '';
  fillLines($('Explanation'), report.explanation || [], $('EndingDetails'));
  // On a phone the details fold, so the results stay in view.
  $('EndingDetails').open = !narrow();
}

function clear() {
  $('Ending').hidden = true;
  $('ReferenceLine').textContent = '';
  fillLines($('Explanation'), [], $('EndingDetails'));
}

// The box of a run's ending carries the explanation beneath its own text.
function boxDetails(report) {
  const details = $('InfoDetails');
  if (!report || !hasExplanation(report)) {
    details.hidden = true;
    return;
  }
  const lines = [...report.explanation];
  if (report.reference && report.reference.text) lines.push(report.reference.text);
  fillLines($('InfoExplanation'), lines, details);
  details.hidden = false;
  details.open = !narrow();
}

// The true optimum as a point of the plane, when there is one.
function optimumPoint(report) {
  const r = report && report.reference;
  if (!r || r.status !== 'optimum' || r.x === null || r.y === null) return null;
  const x = Number(r.x);
  const y = Number(r.y);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

export { show, clear, boxDetails, optimumPoint };
