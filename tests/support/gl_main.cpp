// Entry point of the GL test programs: opens a real window with a context, then runs the tests.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Diroraziv GL tests");
    // The tests draw and read back themselves; the toolkit only needs a callback to exist.
    glutDisplayFunc([] {});
    // Let the window reach its size before anything reads the framebuffer.
    for (int i = 0; i < 20; ++i)
        glutMainLoopEvent();
    return RUN_ALL_TESTS();
}
