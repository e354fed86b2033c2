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

// One storage command at a time across the page's tabs: each reads the whole store,
// lets the core change it, and writes back what it changed, so two tabs that saved at
// once would each write over the other's index. Browsers without the Web Locks API take
// a lock entry of the store itself, taken only when no other tab holds it.
const lockName = 'gradijent-zadaci';
const lockKey = 'gradijent/zauzeto';
const lockMs = 5000; // a tab that closed holding the entry frees it after this
const lockSettleMs = 25; // a rival's entry written at the same moment shows by then
let inTab = Promise.resolve();

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function takeStoredLock() {
  const token = `${Date.now()}-${Math.random()}`;
  for (;;) {
    const [, until] = (localStorage.getItem(lockKey) || '').split(' ');
    if (!until || Number(until) < Date.now()) {
      localStorage.setItem(lockKey, `${token} ${Date.now() + lockMs}`);
      await pause(lockSettleMs);
      if ((localStorage.getItem(lockKey) || '').startsWith(token + ' ')) return token;
    }
    await pause(lockSettleMs + Math.random() * 50);
  }
}

function dropStoredLock(token) {
  if ((localStorage.getItem(lockKey) || '').startsWith(token + ' ')) localStorage.removeItem(lockKey);
}

// A tab's copy of localStorage hears another tab's writes a moment later, even after that
// tab has let go of the lock. So each command that writes counts itself: the count goes
// into localStorage after its files, and into IndexedDB, which every tab reads at once;
// the next holder of the lock waits until its localStorage has caught up with that count.
const standKey = 'gradijent/stanje';
const standWaitMs = 1000; // a store emptied by hand has no count: the wait ends
let standStore = null;

function openStandStore() {
  if (!standStore) {
    standStore = new Promise((resolve) => {
      if (!self.indexedDB) {
        resolve(null);
        return;
      }
      const request = indexedDB.open('gradijent-zadaci', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('stanje');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
  }
  return standStore;
}

function standRequest(mode, act) {
  return openStandStore().then((db) => new Promise((resolve) => {
    if (!db) {
      resolve(0);
      return;
    }
    const transaction = db.transaction('stanje', mode);
    const request = act(transaction.objectStore('stanje'));
    transaction.oncomplete = () => resolve(Number(request.result) || 0);
    transaction.onerror = () => resolve(0);
    transaction.onabort = () => resolve(0);
  }));
}

const localStand = () => Number(localStorage.getItem(standKey)) || 0;

async function catchUp() {
  const stand = await standRequest('readonly', (store) => store.get('stanje'));
  const start = Date.now();
  while (localStand() < stand && Date.now() - start < standWaitMs) await pause(5);
}

// After a command that wrote: the count one further, in localStorage after the files.
async function countWrite() {
  const stand = Math.max(localStand(), await standRequest('readonly', (store) => store.get('stanje'))) + 1;
  try {
    localStorage.setItem(standKey, String(stand));
  } catch {
    // A full store: the next tab waits its while and reads what it has.
  }
  await standRequest('readwrite', (store) => store.put(stand, 'stanje'));
}

// The command with the lock held, on a store that has caught up.
async function counted(work) {
  await catchUp();
  const answer = work();
  if (answer && Array.isArray(answer.files) && answer.files.length > 0) await countWrite();
  return answer;
}

function exclusive(work) {
  if (self.navigator.locks && self.navigator.locks.request) return navigator.locks.request(lockName, () => counted(work));
  // The commands of one tab wait for each other here, the tabs for each other in the store.
  const turn = inTab.then(async () => {
    const token = await takeStoredLock();
    try {
      return await counted(work);
    } finally {
      dropStoredLock(token);
    }
  });
  inTab = turn.catch(() => {});
  return turn;
}

// One storage command of the core on the browser's files; a promise of its answer.
function call(request) {
  return exclusive(() => callNow(request));
}

function callNow(request) {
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
    return await call({ op: 'import', fileName: file.name, path });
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
  if (names.length > 0) return call({ op: 'mend', files: names });
  return undefined;
}).catch(() => {
  // Only a store that cannot be read at all ends here, and every command will say so.
});

export { call, fileBytes, importFile, prefix, mended };
