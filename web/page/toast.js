// A short note that confirms a quiet action (a save, a change, a deletion, an import,
// a copied link) without a box to close; screen readers hear it through its status role.
let timer = null;

function show(text, ms = 2600) {
  const toast = document.getElementById('Toast');
  toast.textContent = text;
  toast.classList.add('shown');
  clearTimeout(timer);
  timer = setTimeout(() => toast.classList.remove('shown'), ms);
}

export { show };
