"""Writes the two pages of the web edition from one template: the site's index.html, which loads
the script beside it, and the single file, which carries the script (module inside) inline.

make_pages.py TEMPLATE SINGLE_FILE_SCRIPT SITE_INDEX SINGLE_PAGE
"""
import sys

MARK = "<!--PROGRAM-->"


def main(template_path, single_script_path, site_index_path, single_page_path):
    with open(template_path, encoding="utf-8") as f:
        template = f.read()
    if template.count(MARK) != 1:
        sys.exit(f"make_pages: {template_path} must hold {MARK} once")
    loader = ('<script src="diroraziv-web.js"'
              ' onerror="dirorazivError(\'diroraziv-web.js did not load\')"></script>')
    with open(single_script_path, encoding="utf-8") as f:
        script = f.read()
    # Inline, the script ends at the first "</script" it contains, whatever its quotes say.
    if "</script" in script.lower():
        sys.exit(f"make_pages: {single_script_path} contains </script and cannot be inlined")
    single = "<script>" + script + "</script>"
    with open(site_index_path, "w", encoding="utf-8") as f:
        f.write(template.replace(MARK, loader))
    with open(single_page_path, "w", encoding="utf-8") as f:
        f.write(template.replace(MARK, single))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
