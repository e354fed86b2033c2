// The stored tasks live in the browser's localStorage, one entry per file, byte for byte
// as the desktop writes them (zadNAME.txt and the index imenaZad.txt, CR LF lines). Each
// storage command copies them into the module's file system, lets the core's own save,
// load, change and delete run on them, and copies the result back.
'use strict';
(function () {
  const prefix = 'gradijent/fajl/';
  const dir = '/zadaci';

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

  function filesInModule(fs) {
    return fs.readdir(dir).filter((name) => name !== '.' && name !== '..');
  }

  function pushToModule() {
    const fs = gradijent.fs;
    for (const name of filesInModule(fs)) fs.unlink(dir + '/' + name);
    for (const name of storedNames()) {
      fs.writeFile(dir + '/' + name, textToBytes(localStorage.getItem(prefix + name)));
    }
  }

  function pullFromModule() {
    const fs = gradijent.fs;
    const present = new Set(filesInModule(fs));
    for (const name of storedNames()) {
      if (!present.has(name)) localStorage.removeItem(prefix + name);
    }
    for (const name of present) {
      localStorage.setItem(prefix + name, bytesToText(fs.readFile(dir + '/' + name)));
    }
  }

  // One storage command of the core on the browser's files.
  function call(request) {
    pushToModule();
    try {
      return gradijent.storageCall(request);
    } finally {
      pullFromModule();
    }
  }

  // The bytes of a stored file, or null.
  function fileBytes(fileName) {
    const text = localStorage.getItem(prefix + fileName);
    return text === null ? null : textToBytes(text);
  }

  // Brings in a task file chosen by the user, kept byte for byte.
  // The bytes wait outside the task directory, which the mirroring replaces.
  function importFile(fileName, bytes) {
    const path = '/uvoz.tmp';
    gradijent.fs.writeFile(path, bytes);
    try {
      return call({ op: 'import', fileName, path });
    } finally {
      gradijent.fs.unlink(path);
    }
  }

  self.gradijentStorage = { call, fileBytes, importFile, prefix };
})();
