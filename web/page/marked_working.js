// The working of a first error with its faulty spot marked, as the check and the class
// grading both show it: the heading, the working's lines with the marked piece, the note.
export function fillMarkedWorking(pre, firstError) {
  pre.textContent = '';
  if (!firstError) return;
  const title = document.createElement('strong');
  title.textContent = `Prva greska: k=${firstError.k} ${firstError.column}\n`;
  pre.appendChild(title);
  const mark = firstError.mark;
  firstError.working.forEach((line, i) => {
    if (i === mark.line && mark.length > 0) {
      pre.appendChild(document.createTextNode(line.slice(0, mark.begin)));
      const marked = document.createElement('mark');
      marked.textContent = line.slice(mark.begin, mark.begin + mark.length);
      pre.appendChild(marked);
      pre.appendChild(document.createTextNode(line.slice(mark.begin + mark.length) + '\n'));
    } else {
      pre.appendChild(document.createTextNode(line + '\n'));
    }
  });
  const note = document.createElement('span');
  note.className = 'note';
  note.textContent = firstError.note;
  pre.appendChild(note);
}
