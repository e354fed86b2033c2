// The "Zadatak" menu: opened by a click or the arrow key, walked by the arrows, an item
// chosen by its underlined letter, closed by Escape or a click elsewhere.
const $ = (id) => document.getElementById(id);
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

// The item's command, after the menu closes.
export function menuCommand(id, command) {
  $(id).addEventListener('click', () => {
    closeMenu(false);
    command();
  });
}
