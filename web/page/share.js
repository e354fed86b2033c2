// A task to share: a link whose fragment #zad= carries the task as the text of its stored
// file (base64url), the format the desktop and the import read, so a teacher can post a
// task and a student opens the page with the fields filled. The QR code is drawn by the
// qrcode-generator library.
import { gradijent } from './api.js';
import * as toast from './toast.js';
import { loadScripts } from './scripts.js';

const $ = (id) => document.getElementById(id);
const marker = '#zad=';

// The stored file is bytes (Windows-1250 in the desktop's files): one byte per character.
function toBase64Url(text) {
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(code) {
  const plain = code.replace(/-/g, '+').replace(/_/g, '/');
  return atob(plain + '='.repeat((4 - plain.length % 4) % 4));
}

function bytesOnly(text) {
  return Array.from(text).map((ch) => String.fromCharCode(ch.charCodeAt(0) & 0xff)).join('');
}

// The link of a task: {objective, constraints (lines), x0, y0, accuracy, constant, maximize};
// the sense goes into the file's text after the constant.
function linkOf(task) {
  const answer = gradijent.storageCall({ op: 'fileText', task: { name: '0', ...task } });
  const base = location.href.replace(/#.*$/, '');
  return base + marker + toBase64Url(bytesOnly(answer.text || ''));
}

// The task a link carries, or null (no fragment, or not a task file).
function taskOfLink(hash) {
  if (!hash.startsWith(marker)) return null;
  let text;
  try {
    text = fromBase64Url(hash.slice(marker.length));
  } catch {
    return null;
  }
  const answer = gradijent.storageCall({ op: 'fromText', text });
  return answer.done ? answer.task : null;
}

function drawQr(link) {
  const holder = $('ShareQr');
  holder.textContent = '';
  try {
    const code = self.qrcode(0, 'M');
    code.addData(link);
    code.make();
    holder.innerHTML = code.createSvgTag({ cellSize: 4, margin: 4, scalable: true, alt: 'QR kod veze zadatka' });
    const svg = holder.querySelector('svg');
    if (svg) {
      svg.setAttribute('role', 'img');
      svg.setAttribute('aria-label', 'QR kod veze zadatka');
    }
  } catch {
    holder.textContent = 'Veza je preduga za QR kod; kopirajte je.';
  }
}

async function copy(link) {
  try {
    await navigator.clipboard.writeText(link);
    toast.show('Veza je kopirana.');
  } catch {
    $('ShareLink').select();
    toast.show('Oznacena je veza; kopirajte je.');
  }
}

// The QR library loads with the first share; without it the link alone is shown.
async function open(task) {
  const link = linkOf(task);
  $('ShareLink').value = link;
  try {
    await loadScripts(['vendor/qrcode.js']);
    drawQr(link);
  } catch {
    $('ShareQr').textContent = 'QR kod nije dostupan; kopirajte vezu.';
  }
  if (!$('ShareDialog').open) $('ShareDialog').showModal();
  copy(link);
  $('ShareCopy').focus();
}

$('ShareCopy').addEventListener('click', () => copy($('ShareLink').value));
$('ShareClose').addEventListener('click', () => $('ShareDialog').close());

export { open, linkOf, taskOfLink };
