// The last typed task fields, kept across a reload so a student who closes the tab or
// whose phone drops the page finds the task as it was. A link that carries a task wins.
const key = 'gradijent/polja';
const ids = ['objective', 'constraints', 'x0', 'y0', 'accuracy', 'constant'];

function save() {
  const kept = { maximize: document.getElementById('Button1Maks').checked };
  for (const id of ids) kept[id] = document.getElementById(id).value;
  try {
    localStorage.setItem(key, JSON.stringify(kept));
  } catch {
    // A full store keeps the tasks; the fields are not worth an error box.
  }
}

function restore() {
  let kept;
  try {
    kept = JSON.parse(localStorage.getItem(key) || 'null');
  } catch {
    kept = null;
  }
  if (!kept || typeof kept !== 'object') return false;
  for (const id of ids) if (typeof kept[id] === 'string') document.getElementById(id).value = kept[id];
  document.getElementById(kept.maximize === false ? 'Button2Min' : 'Button1Maks').checked = true;
  return true;
}

function watch() {
  let timer = null;
  const later = () => {
    clearTimeout(timer);
    timer = setTimeout(save, 300);
  };
  for (const id of ids) document.getElementById(id).addEventListener('input', later);
  for (const id of ['Button1Maks', 'Button2Min']) document.getElementById(id).addEventListener('change', save);
  window.addEventListener('pagehide', save);
}

export { save, restore, watch };
