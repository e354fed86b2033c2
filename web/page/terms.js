// Polynomials in texts that wrap (the log and the working on a phone): a line may break
// only before a term, its sign kept with it. Each term of a word becomes a span that does
// not wrap, with a break opportunity (<wbr>) before the next term's sign.

// The positions in a word where a term starts: a sign after a letter, a digit or ")".
// A sign after the E of a number's exponent (1.5E-05) belongs to the number.
export function termStarts(word) {
  const starts = [];
  for (let i = 1; i < word.length; i++) {
    const c = word[i];
    if (c !== '+' && c !== '-') continue;
    const before = word[i - 1];
    if (!/[0-9A-Za-z)]/.test(before)) continue;
    if ((before === 'E' || before === 'e') && i >= 2 && /[0-9.]/.test(word[i - 2])) continue;
    starts.push(i);
  }
  return starts;
}

// The text appended to parent: words without a term break as before, a word with terms
// breaks only between them.
export function appendTerms(parent, text) {
  const parts = text.split(/(\s+)/);
  let plain = '';
  for (const part of parts) {
    const starts = part === '' || /^\s/.test(part) ? [] : termStarts(part);
    if (starts.length === 0) {
      plain += part;
      continue;
    }
    if (plain !== '') parent.appendChild(document.createTextNode(plain));
    plain = '';
    const cuts = [0, ...starts, part.length];
    for (let i = 0; i + 1 < cuts.length; i++) {
      if (i > 0) parent.appendChild(document.createElement('wbr'));
      const span = document.createElement('span');
      span.className = 'term';
      span.textContent = part.slice(cuts[i], cuts[i + 1]);
      parent.appendChild(span);
    }
  }
  if (plain !== '') parent.appendChild(document.createTextNode(plain));
}
