#pragma once

namespace gradijent {

// The texts that the save dialog and the chooser show with ShowInfo. A "\r" starts a
// new line in the message box.
inline constexpr const char* kMessageSaveFieldEmpty = "Unesite parametre zadatka!";
inline constexpr const char* kMessageNameTaken = "Vec postoji zadatak sa ovim imenom!";
inline constexpr const char* kMessageUnsafeName =
    "Ime zadatka ne smije sadrzavati znakove / i \\ ni kontrolne znakove!";
inline constexpr const char* kMessageIndexUnreadable =
    "Fajl imenaZad.txt nije moguce procitati!\rZadatak nije snimljen.";
inline constexpr const char* kMessageNoStoredTasks = "Nema snimljenih zadataka!";
inline constexpr const char* kMessageChosenTaskMissing = "Ne postoji odabrani zadatak!";
inline constexpr const char* kMessageTaskBroken = "Zadatak nije ispravno snimljen!";
inline constexpr const char* kMessageChooseTaskToDelete = "Izaberite zadatak koji zelite obrisati!";
inline constexpr const char* kMessageIndexMissing =
    "Ili nema snimljenih zadataka ili je fajl \"imenaZad.txt\" obrisan!";
inline constexpr const char* kMessageChangeFieldEmpty = "Ne smije biti praznih polja!";
inline constexpr const char* kMessageNoTaskChosen = "Ni jedan zadatak nije odabran!";

} // namespace gradijent
