# The exhibit families: one folder each under scenes/, holding a library diroraziv_FAMILY and a
# function FAMILYExhibits() (scenes/FAMILY/FAMILY_exhibits.h) that builds the family's exhibits.
# Read by the desktop build, the web edition's and the tests: the roster builds the families'
# exhibits before main in this order, the programs link these libraries, and the structure test
# checks these folders' includes. A new family is one more entry here and its own folder.
set(DIRORAZIV_FAMILIES klein moebius projective ring polyhedra)

# The example family of docs/adding-an-exhibit.md, kept out of the programs unless asked for:
# the option is the guide's one entry in the list.
option(DIRORAZIV_EXAMPLE_EXHIBIT "Build the example exhibit of docs/adding-an-exhibit.md into the programs" OFF)
set(DIRORAZIV_EXAMPLE_FAMILY torus)
if(DIRORAZIV_EXAMPLE_EXHIBIT)
    list(APPEND DIRORAZIV_FAMILIES ${DIRORAZIV_EXAMPLE_FAMILY})
endif()
