// The stored tasks live in the browser's localStorage, one entry per file, byte for byte
// as the desktop writes them (zadNAME.txt and the index imenaZad.txt, CR LF lines), so a
// task is there after a reload, in a second tab and after the browser is closed. Each
// storage command copies them into a fresh directory of the module's file system, lets
// the core's own save, load, change and delete run there, and takes back the files the
// command names, all of them or none.
import { gradijent } from './api.js';

const prefix = 'gradijent/fajl/';
const root = '/zadaci';
let calls = 0;

// The message of a command that did not fit into the browser's store: it names the
// file that did not fit, and nothing of the command is kept.
const fullMessage = (fileName) =>
  `Fajl ${fileName} nije moguce snimiti.\rPreglednik nema vise mjesta za snimljene zadatke.`;

function bytesToText(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return text;
}

function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

function storedNames() {
  const names = [];
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key.startsWith(prefix)) names.push(key.slice(prefix.length));
  }
  return names;
}

const isFileName = (name) => typeof name === 'string' && !['', '.', '..'].includes(name) && !/[/\\]/.test(name);

// The module's file system loses files from directory listings after a rename onto an
// existing file, and a path can then still find an older node: every command works in
// a directory of its own, its files are found by name, and it is emptied name by name.
function removeAll(fs, dir, names) {
  const listed = fs.readdir(dir).filter((name) => name !== '.' && name !== '..');
  for (const name of new Set([...listed, ...names.filter(isFileName)])) {
    for (let i = 0; i < 8 && fs.analyzePath(dir + '/' + name).exists; i++) fs.unlink(dir + '/' + name);
  }
  try {
    fs.rmdir(dir);
  } catch {
    // A file that the command left and no name above finds costs only its memory.
  }
}

function isQuotaError(error) {
  return error instanceof DOMException &&
    (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED');
}

// Writes the files the command names to localStorage, all or none: when one does not
// fit, those already written get their earlier contents back. The name of the file
// that did not fit, or null.
function keep(fs, dir, files) {
  const changes = [];
  for (const name of new Set(files)) {
    const path = dir + '/' + name;
    const now = fs.analyzePath(path).exists ? bytesToText(fs.readFile(path)) : null;
    const before = localStorage.getItem(prefix + name);
    if (now !== before) changes.push({ name, now, before });
  }
  const put = (name, text) => {
    if (text === null) localStorage.removeItem(prefix + name);
    else localStorage.setItem(prefix + name, text);
  };
  // Removals first: the room they free may be what the writes need.
  changes.sort((a, b) => (a.now === null ? 0 : 1) - (b.now === null ? 0 : 1));
  const written = [];
  for (const change of changes) {
    try {
      put(change.name, change.now);
    } catch (error) {
      for (const done of written.reverse()) put(done.name, done.before);
      if (!isQuotaError(error)) throw error;
      return change.name;
    }
    written.push(change);
  }
  return null;
}

// One storage command of the core on the browser's files.
function call(request) {
  const fs = gradijent.fs;
  const dir = `${root}/${++calls}`;
  fs.mkdir(dir);
  const names = storedNames();
  let files = [];
  try {
    for (const name of names) {
      if (isFileName(name)) fs.writeFile(dir + '/' + name, textToBytes(localStorage.getItem(prefix + name)));
    }
    fs.chdir(dir);
    let answer;
    try {
      answer = gradijent.storageCall(request);
    } finally {
      fs.chdir(root);
    }
    files = Array.isArray(answer.files) ? answer.files.filter(isFileName) : [];
    const full = keep(fs, dir, files);
    if (full !== null) return { message: fullMessage(full), error: true, done: false, files: [] };
    return answer;
  } finally {
    removeAll(fs, dir, [...names, ...files]);
  }
}

// The bytes of a stored file, or null.
function fileBytes(fileName) {
  const text = localStorage.getItem(prefix + fileName);
  return text === null ? null : textToBytes(text);
}

// Brings in a task file chosen by the user. Only one byte more than the core takes is
// read, so a file of any size is refused at once, with the core's own message.
async function importFile(file) {
  await gradijent.ready;
  const limit = gradijent.storageCall({ op: 'maxFileBytes' }).maxFileBytes;
  const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
  // The bytes wait outside the directories of the commands.
  const path = `${root}/uvoz.tmp`;
  gradijent.fs.writeFile(path, bytes);
  try {
    return call({ op: 'import', fileName: file.name, path });
  } finally {
    gradijent.fs.unlink(path);
  }
}

// A store that an earlier version of the page left with lost or dangling index lines
// is mended once the module is there; the files it lost from the index come back in
// the order of their names. The mend runs in a task of its own, apart from the module's
// start, so neither holds the page's thread long; an empty store has nothing to mend.
const mended = gradijent.ready.then(() => new Promise((resolve) => setTimeout(resolve, 0))).then(() => {
  const names = storedNames().sort((a, b) => a.localeCompare(b, 'en', { numeric: true }));
  if (names.length > 0) call({ op: 'mend', files: names });
}).catch(() => {
  // Only a store that cannot be read at all ends here, and every command will say so.
});

export { call, fileBytes, importFile, prefix, mended };
