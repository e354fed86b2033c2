// The page's window: the desktop main window's fields, menu, typing filters, messages,
// save and chooser dialogs, and the plot and table of the last run.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const storage = self.gradijentStorage;
  const fields = { Edit1: 1, Memo1: 2, Edit3: 3, Edit4: 4, Edit5: 5, Edit6: 6 };
  let lastHistory = null;
  let busy = false;

  // ---- message boxes -------------------------------------------------------------
  let boxQueue = Promise.resolve();

  function showBox(caption, message) {
    boxQueue = boxQueue.then(() => new Promise((resolve) => {
      const box = $('InfoBox');
      const returnFocus = document.activeElement;
      $('InfoCaption').textContent = caption;
      // A carriage return starts a new line, as in the desktop's boxes.
      $('InfoText').textContent = message.replace(/\r\n?/g, '\n');
      box.addEventListener('close', () => {
        if (returnFocus && returnFocus.focus && !openDialogs().length) returnFocus.focus();
        resolve();
      }, { once: true });
      showModal(box);
      $('InfoOk').focus();
    }));
    return boxQueue;
  }
  const showInfo = (message) => showBox('Information', message);
  const showError = (message) => showBox('Gradijent', message);

  function openDialogs() {
    return Array.from(document.querySelectorAll('dialog[open]'));
  }

  function showModal(dialog) {
    if (!dialog.open) dialog.showModal();
  }

  $('InfoOk').addEventListener('click', () => $('InfoBox').close());

  // ---- the task fields -------------------------------------------------------------
  // The memo's lines as the core reads them: a break at the very end adds no line, and
  // the empty memo has none.
  function memoLines(text) {
    if (text === '') return [];
    const lines = text.split(/\r\n|\r|\n/);
    if (lines.length > 1 && lines[lines.length - 1] === '') lines.pop();
    return lines;
  }

  // The text that shows the lines: an empty last line needs a break of its own, as the
  // break at the very end of a text makes no line.
  function memoText(lines) {
    const text = lines.join('\n');
    return lines.length > 0 && lines[lines.length - 1] === '' ? text + '\n' : text;
  }

  // The task's fields in the main window, the save dialog and the chooser.
  const windowFields = { objective: 'Edit1', constraints: 'Memo1', x0: 'Edit3', y0: 'Edit4', accuracy: 'Edit5', constant: 'Edit6' };
  const saveFields = { objective: 'Form2Edit2', constraints: 'Form2Memo1', x0: 'Form2Edit3', y0: 'Form2Edit4', accuracy: 'Form2Edit5', constant: 'Form2Edit6' };
  const chooserFields = { objective: 'Form3Edit1', constraints: 'Form3Memo1', x0: 'Form3Edit2', y0: 'Form3Edit3', accuracy: 'Form3Edit4', constant: 'Form3Edit5' };

  function readTask(ids) {
    const task = {};
    for (const [key, id] of Object.entries(ids)) task[key] = key === 'constraints' ? memoLines($(id).value) : $(id).value;
    return task;
  }

  function writeTask(ids, task) {
    for (const [key, id] of Object.entries(ids)) $(id).value = key === 'constraints' ? memoText(task[key]) : task[key];
  }

  function windowTask() {
    return { ...readTask(windowFields), maximize: $('Button1Maks').checked };
  }

  function refuse(field, element) {
    showInfo(gradijent.keyMessage(field)).then(() => element.focus());
  }

  const permits = (field, text) => Array.from(text).every((ch) => gradijent.keyPermits(field, ch.codePointAt(0)));

  // Typed characters pass the core's filter of the field; pasted text is not filtered,
  // as in the desktop app.
  for (const [id, field] of Object.entries(fields)) {
    const element = $(id);
    let before = element.value;
    element.addEventListener('beforeinput', (event) => {
      before = element.value;
      if (event.inputType !== 'insertText' || event.data === null || permits(field, event.data)) return;
      event.preventDefault();
      refuse(field, element);
    });
    // Keyboards that compose text cannot be stopped beforehand: the field is put back.
    element.addEventListener('input', (event) => {
      if (event.inputType === 'insertCompositionText' && event.data && !permits(field, event.data)) {
        element.value = before;
        refuse(field, element);
        return;
      }
      before = element.value;
    });
  }

  // ---- the solve -------------------------------------------------------------------
  function showHistory(history) {
    lastHistory = history;
    $('Grafik').hidden = false;
    gradijentPlot.render($('HistoryPlot'), history);
    $('SolutionLine').textContent = history.summary || '';
    fillTable(history.csv);
  }

  const tableLimit = 2000;

  function fillTable(csv) {
    const lines = csv.split('\n').filter((line) => line !== '');
    const head = $('HistoryTable').tHead;
    const body = $('HistoryTable').tBodies[0];
    head.textContent = '';
    body.textContent = '';
    if (lines.length === 0) return;
    const headRow = head.insertRow();
    for (const name of lines[0].split(',')) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      headRow.appendChild(th);
    }
    const shown = Math.min(lines.length - 1, tableLimit);
    const fragment = document.createDocumentFragment();
    for (let i = 1; i <= shown; i++) {
      const tr = document.createElement('tr');
      for (const cell of lines[i].split(',')) {
        const td = document.createElement('td');
        td.textContent = cell;
        tr.appendChild(td);
      }
      fragment.appendChild(tr);
    }
    body.appendChild(fragment);
    const note = $('TableNote');
    note.hidden = lines.length - 1 <= tableLimit;
    note.textContent = `Prikazano je prvih ${tableLimit} od ${lines.length - 1} redova; CSV sadrzi sve.`;
  }

  function download(fileName, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  $('IzveziCsvButton').addEventListener('click', () => {
    if (lastHistory) download('iteracije.csv', lastHistory.csv, 'text/csv');
  });

  // The window as the desktop leaves it: the intake's rewriting of the fields, the log,
  // the boxes in turn, then the result fields; a fault's box comes last.
  async function applyReport(report) {
    writeTask(windowFields, report.fields);
    if (report.log.length > 0) $('Memo2').value = report.log.join('\n');
    for (const message of report.messages) await showInfo(message);
    if (report.solution !== '') $('Edit2').value = report.solution;
    if (report.iterations !== '') $('Edit7').value = report.iterations;
    if (report.history && report.history.rows.length > 0) showHistory(report.history);
    if (report.fault !== null) await showError(report.fault);
  }

  function progressDialog() {
    const dialog = $('ProgressDialog');
    let timer = setTimeout(() => {
      timer = null;
      $('ProgressCount').textContent = 'Izvrseno iteracija: 0';
      showModal(dialog);
      $('Prekini').focus();
    }, 500);
    const stopListening = gradijent.onProgress((iteration) => {
      $('ProgressCount').textContent = 'Izvrseno iteracija: ' + iteration;
    });
    return () => {
      if (timer) clearTimeout(timer);
      stopListening();
      if (dialog.open) dialog.close();
    };
  }

  $('Prekini').addEventListener('click', () => gradijent.cancel());
  $('ProgressDialog').addEventListener('cancel', (event) => {
    event.preventDefault();
    gradijent.cancel();
  });

  async function izracunaj() {
    if (busy) return;
    busy = true;
    // Busy until the last box is closed and the result fields are written.
    document.body.setAttribute('aria-busy', 'true');
    const close = progressDialog();
    try {
      const report = await gradijent.solve({ ...windowTask(), maxIterations: gradijent.maxIterations });
      close();
      await applyReport(report);
    } catch (error) {
      close();
      await showError(String(error && error.message || error));
    } finally {
      busy = false;
      document.body.removeAttribute('aria-busy');
    }
  }

  // ---- the menu --------------------------------------------------------------------
  const menuButton = $('Zadatak');
  const menu = $('ZadatakMenu');
  const items = () => Array.from(menu.querySelectorAll('[role="menuitem"]'));

  function openMenu(focusFirst) {
    menu.hidden = false;
    menuButton.setAttribute('aria-expanded', 'true');
    if (focusFirst) items()[0].focus();
  }

  function closeMenu(refocus) {
    menu.hidden = true;
    menuButton.setAttribute('aria-expanded', 'false');
    if (refocus) menuButton.focus();
  }

  menuButton.addEventListener('click', () => (menu.hidden ? openMenu(true) : closeMenu(false)));
  menuButton.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      openMenu(true);
    }
  });
  menu.addEventListener('keydown', (event) => {
    const list = items();
    const at = list.indexOf(document.activeElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const step = event.key === 'ArrowDown' ? 1 : list.length - 1;
      list[(at + step) % list.length].focus();
    } else if (event.key === 'Escape') {
      closeMenu(true);
    } else if (event.key.length === 1) {
      const item = list.find((b) => b.dataset.key === event.key.toLowerCase());
      if (item) {
        event.preventDefault();
        item.click();
      }
    }
  });
  document.addEventListener('click', (event) => {
    if (!menu.hidden && !menu.contains(event.target) && !menuButton.contains(event.target)) closeMenu(false);
  });

  function menuCommand(id, command) {
    $(id).addEventListener('click', () => {
      closeMenu(false);
      command();
    });
  }

  function zadatakNovi() {
    for (const id of ['Edit1', 'Memo1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit5', 'Edit6', 'Memo2']) $(id).value = '';
    $('Grafik').hidden = true;
    lastHistory = null;
  }

  // ---- the save dialog -------------------------------------------------------------
  function zadatakSnimi() {
    $('Form2Edit1').value = '';
    writeTask(saveFields, readTask(windowFields));
    showModal($('Form2'));
    $('Form2Edit1').focus();
  }

  async function storageAnswer(answer) {
    if (answer.message && answer.error) await showError(answer.message);
    else if (answer.message) await showInfo(answer.message);
    return answer;
  }

  $('Form2Button1').addEventListener('click', () => {
    storageAnswer(storage.call({ op: 'save', task: { name: $('Form2Edit1').value, ...readTask(saveFields) } }));
  });
  $('Form2Close').addEventListener('click', () => $('Form2').close());

  // ---- the chooser -----------------------------------------------------------------
  const modes = {
    load: ['Ucitavanje snimljenih zadataka...', 'Ucitaj'],
    change: ['Promjena snimljenih zadataka...', 'Snimi promjene'],
    delete: ['Brisanje snimljenih zadataka...', 'Obrisi'],
  };
  let chooserMode = 'load';

  // The chosen task's name as the index gives it, '' when none is chosen.
  const chosenName = () => $('Form3ComboBox1').value;

  function clearChooserFields() {
    for (const id of Object.values(chooserFields)) $(id).value = '';
  }

  async function openChooser(mode) {
    const list = storage.call({ op: 'list' });
    const combo = $('Form3ComboBox1');
    combo.textContent = '';
    // The value keeps the name exact; an option's text alone would lose its spaces.
    for (const name of list.names) combo.add(new Option(name, name));
    combo.selectedIndex = -1;
    if (list.message) await showInfo(list.message);
    chooserMode = mode;
    $('Form3Caption').textContent = modes[mode][0];
    clearChooserFields();
    $('Form3Button1').textContent = modes[mode][1];
    showModal($('Form3'));
    combo.focus();
  }

  $('Form3ComboBox1').addEventListener('change', async () => {
    clearChooserFields();
    const name = chosenName();
    if ($('Form3ComboBox1').selectedIndex < 0) return;
    const answer = await storageAnswer(storage.call({ op: 'load', name }));
    if (answer.done) writeTask(chooserFields, answer.task);
  });

  $('Form3Button1').addEventListener('click', async () => {
    const combo = $('Form3ComboBox1');
    if (chooserMode === 'delete') {
      const index = combo.selectedIndex;
      const answer = await storageAnswer(storage.call({ op: 'delete', chosen: index >= 0, name: chosenName() }));
      if (answer.done) {
        combo.remove(index);
        combo.selectedIndex = -1;
        clearChooserFields();
      }
    } else if (chooserMode === 'change') {
      await storageAnswer(storage.call({ op: 'change', name: chosenName(), task: readTask(chooserFields) }));
    } else {
      writeTask(windowFields, readTask(chooserFields));
      $('Memo2').value = '';
      $('Edit2').value = '';
      $('Edit7').value = '';
    }
  });

  $('Form3Izvezi').addEventListener('click', async () => {
    if ($('Form3ComboBox1').selectedIndex < 0) return;
    const name = chosenName();
    const answer = await storageAnswer(storage.call({ op: 'load', name }));
    if (!answer.done) return;
    const fileName = storage.call({ op: 'fileName', name }).fileName;
    const bytes = storage.fileBytes(fileName);
    if (bytes) download(fileName, bytes, 'text/plain');
  });
  $('Form3Close').addEventListener('click', () => $('Form3').close());

  // ---- import, about -------------------------------------------------------------
  $('ImportFile').addEventListener('change', async () => {
    const input = $('ImportFile');
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    await storageAnswer(await storage.importFile(file));
  });

  $('Form4Ok').addEventListener('click', () => $('Form4').close());

  menuCommand('zadatakNovi', zadatakNovi);
  menuCommand('zadatakPozovi', () => openChooser('load'));
  menuCommand('zadatakSnimi', zadatakSnimi);
  menuCommand('zadatakPromijeni', () => openChooser('change'));
  menuCommand('zadatakObrisi', () => openChooser('delete'));
  menuCommand('zadatakUvezi', () => $('ImportFile').click());
  $('Izracunaj').addEventListener('click', izracunaj);
  $('IzracunajButton').addEventListener('click', izracunaj);
  $('OProgramu').addEventListener('click', () => {
    showModal($('Form4'));
    $('Form4Ok').focus();
  });

  // The plot follows the width of the page (a phone turned, a window resized).
  let resizeTimer = null;
  let lastWidth = window.innerWidth;
  window.addEventListener('resize', () => {
    if (window.innerWidth === lastWidth) return;
    lastWidth = window.innerWidth;
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(() => { if (lastHistory && !$('Grafik').hidden) gradijentPlot.render($('HistoryPlot'), lastHistory); }, 150);
  });

  // The main window's show event.
  $('Label13').textContent = 'NAPOMENA: U gornjem prozoru su samo\nprve dvije i zadnja iteracija.';

  gradijent.ready.then(() => {
    document.documentElement.dataset.ready = 'true';
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
