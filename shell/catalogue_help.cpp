// The catalogue's help text: the desktop catalogue's keys, as docs/keyboard.md lists them.
#include "shell/catalogue_help.h"

// Builds the list once, on the first call, as a function-local static, so every caller gets a
// reference to the same vector for the rest of the run; C++ makes that first initialisation happen
// only once even with threads.
const std::vector<std::string>& catalogueHelpLines() {
    static const std::vector<std::string> lines = {
        "Tasti del catalogo",
        "Destra, Pagina giù: exhibit successivo",
        "Sinistra, Pagina su: exhibit precedente",
        "Tab, Maiusc+Tab: comando successivo, precedente",
        "Frecce, Pagina su/giù, Inizio, Fine: regolano il comando scelto",
        "Invio, Spazio: premono il comando scelto",
        "Spazio (nessun comando scelto): pausa e ripresa",
        "S: selettore del colore di sfondo",
        "I: descrizione dell'exhibit",
        "?: mostra e nasconde questo aiuto",
        "Esc: chiude l'aiuto, lascia il comando scelto; poi esce",
        "F1, F2, F3: escono (mai nel chiosco)",
    };
    return lines;
}
