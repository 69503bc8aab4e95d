// Entry point of the web edition.
#include "programs/web/web_page.h"

int main() {
    return runWebPage() ? 0 : 1;
}
