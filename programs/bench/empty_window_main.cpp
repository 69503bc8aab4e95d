// The benchmark's yardsticks for startup: an empty freeglut window, cleared and swapped; and,
// with --draw, one that draws a single primitive of each kind the viewer's first frame has.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <cstring>

namespace {
void clearFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void showEmptyFrame() {
    clearFrame();
    glutSwapBuffers();
}

// The ways the viewer's first frame draws, one small primitive each, in the same state: a
// lit, two-sided, depth-tested triangle in perspective, then over it, unlit and without the
// depth test, a flat rectangle, a line strip and a stroke letter. Whatever the driver prepares
// the first time it meets each of these ways, this window prepares too.
void showLeastDrawing() {
    clearFrame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 800.0 / 600.0, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1.0f);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1.0f);
    const GLfloat position[] = {0, 10, 10, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat colour[] = {0.2f, 0.9f, 0.7f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    glTranslated(0, 0, -10);
    glBegin(GL_TRIANGLES);
    glNormal3d(0, 0, 1);
    glVertex3d(-1, -1, 0);
    glVertex3d(1, -1, 0);
    glVertex3d(0, 1, 0);
    glEnd();

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 0, 600, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3d(0.3, 0.5, 0.55);
    glRectd(20, 20, 60, 40);
    glBegin(GL_LINE_STRIP);
    glVertex2d(80, 20);
    glVertex2d(120, 40);
    glVertex2d(160, 20);
    glEnd();
    glTranslated(200, 20, 0);
    glScaled(0.15, 0.15, 1);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, 'D');
    glutSwapBuffers();
}
} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow(draw ? "least drawing" : "empty");
    glutDisplayFunc(draw ? showLeastDrawing : showEmptyFrame);
    glutMainLoop();
    return 0;
}
