# Where the builds and their programs are, named once for every script; source it after setting
# `root` to the project folder. CMake names the program folder the same way
# (DIRORAZIV_PROGRAM_DIR in CMakeLists.txt).

# build_dir NAME: the build folder of one kind of build: "run" (the README's run command),
# "tests", "sanitize" (the two test suites), "klein-fuzz".
build_dir() {
    case "$1" in
        run) echo "$root/build" ;;
        *) echo "$root/build-$1" ;;
    esac
}

# program_path BUILD PROGRAM: where BUILD puts PROGRAM.
program_path() {
    echo "$1/bin/$2"
}
