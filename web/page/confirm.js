// The page's own question box with "Da" and "Ne" (window.confirm would stop every script
// of the page and looks like the browser's, not the program's).
const $ = (id) => document.getElementById(id);
let answer = null;

// Resolves true for "Da", false for "Ne" or Escape.
export function ask(question) {
  const box = $('ConfirmBox');
  $('ConfirmText').textContent = question;
  const returnFocus = document.activeElement;
  return new Promise((resolve) => {
    answer = false;
    box.addEventListener('close', () => {
      if (returnFocus && returnFocus.focus) returnFocus.focus();
      resolve(answer);
    }, { once: true });
    box.showModal();
    // "Ne" has the focus: Enter alone deletes nothing.
    $('ConfirmNo').focus();
  });
}

$('ConfirmYes').addEventListener('click', () => {
  answer = true;
  $('ConfirmBox').close();
});
$('ConfirmNo').addEventListener('click', () => $('ConfirmBox').close());
