// "Uvezi skup zadataka...": a whole set into the page's store at once, from the zip the
// page or gradijent-cli exercises makes, or from several task files chosen together.
// Tasks of the set's names that are stored already are replaced whole only after a "Da".
import { gradijent } from './api.js';
import { ask } from './confirm.js';
import * as storage from './storage.js';
import * as toast from './toast.js';
import { showInfo, showError } from './dialogs.js';
import { chosenFiles, setTextFiles } from './set_files.js';

// Resolves when the set is stored, refused or left as it was after a "Ne".
export async function importSet(fileList) {
  let files;
  try {
    files = setTextFiles(await chosenFiles(fileList));
  } catch (error) {
    return showError(error.message);
  }
  await gradijent.ready;
  let answer = await storage.call({ op: 'importSet', files, replace: false });
  if (Array.isArray(answer.existing) && answer.existing.length > 0) {
    const names = answer.existing.join(', ');
    if (!await ask(`Snimljeni zadaci ${names} vec postoje. Da li ih zelite zamijeniti zadacima iz skupa?`)) return undefined;
    answer = await storage.call({ op: 'importSet', files, replace: true });
  }
  if (answer.message && answer.error) return showError(answer.message);
  if (answer.message) return showInfo(answer.message);
  if (answer.done) toast.show(`Uvezeni zadaci iz skupa: ${answer.names.join(', ')}.`);
  return undefined;
}
