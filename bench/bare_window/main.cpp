// bare-gl-window opens a window with an OpenGL context, the least that a program showing a picture must do, and says
// on its output when its first frame is shown. It stays open until it is ended.

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWindow>
#include <cstdio>

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  QWindow window;
  window.setSurfaceType(QSurface::OpenGLSurface);
  window.resize(1024, 576);
  window.show();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&window)) return 1;
  context.functions()->glClearColor(0, 0, 0, 1);
  context.functions()->glClear(GL_COLOR_BUFFER_BIT);
  context.swapBuffers(&window);
  context.functions()->glFinish();
  std::puts("first frame");
  std::fflush(stdout);
  return QGuiApplication::exec();
}
