// The files a user chose for a set of tasks or for a class's workings, as the core takes
// them: a zip is opened and its folders are cut off (the command line reads one folder),
// any other file is taken as it is.
import { loadScripts } from './scripts.js';

const isZip = (file) => /\.zip$/i.test(file.name);
const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

// [{name, text}] in the order chosen; a zip that cannot be opened throws with the
// message to show.
export async function chosenFiles(fileList) {
  const files = Array.from(fileList || []);
  if (files.some(isZip)) await loadScripts(['fflate.js']);
  const decoder = new TextDecoder();
  const chosen = [];
  for (const file of files) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isZip(file)) {
      chosen.push({ name: file.name, text: decoder.decode(bytes) });
      continue;
    }
    let entries;
    try {
      entries = self.fflate.unzipSync(bytes);
    } catch {
      throw new Error(`Fajl ${file.name} nije ispravan ZIP.`);
    }
    for (const [path, data] of Object.entries(entries)) {
      const name = baseName(path);
      if (name !== '') chosen.push({ name, text: decoder.decode(data) });
    }
  }
  return chosen;
}

// A set's own files are text files (its index and its tasks): its sheets and summary
// need not go to the core.
export const setTextFiles = (files) => files.filter((file) => /\.txt$/i.test(file.name));
