// A task to share: a link whose fragment #zad= carries the task as the text of its stored
// file (base64url), the format the desktop and the import read, so a teacher can post a
// task and a student opens the page with the fields filled. The QR code is drawn by the
// qrcode-generator library. A student sheet's link carries the task in a shorter form and
// asks for "Provjeri moj rad" at once.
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

// The short form of a task that the student sheets' links carry: the sense, the objective,
// X0, Y0, the accuracy, K, then the constraints, one per line (exercise_link.cpp writes it).
function taskOfShortForm(text) {
  const lines = text.split('\n');
  if (lines.length < 6 || (lines[0] !== 'max' && lines[0] !== 'min')) return null;
  const [sense, objective, x0, y0, accuracy, constant, ...constraints] = lines;
  return { objective, constraints, x0, y0, accuracy, constant, maximize: sense === 'max' };
}

// The task a link carries, or null (no fragment, or not a task): the text of a stored
// file, or a sheet's short form. "&provjeri" after it asks for the check (linkOpensCheck).
function taskOfLink(hash) {
  if (!hash.startsWith(marker)) return null;
  const code = hash.slice(marker.length).split('&')[0];
  let text;
  try {
    text = fromBase64Url(code);
  } catch {
    return null;
  }
  const short = taskOfShortForm(text);
  if (short) return short;
  const answer = gradijent.storageCall({ op: 'fromText', text });
  return answer.done ? answer.task : null;
}

function linkOpensCheck(hash) {
  return hash.startsWith(marker) && hash.slice(marker.length).split('&').slice(1).includes('provjeri');
}

// The link a student sheet gives a task: the page's own address, the short form's code
// (from the core, as the command line makes it) and the check asked for.
function sheetLink(code) {
  return location.href.replace(/#.*$/, '') + marker + code + '&provjeri';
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

export { open, linkOf, taskOfLink, linkOpensCheck, sheetLink };
