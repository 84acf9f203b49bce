#include "application.h"
#include "mainwindow.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Tromblo 1.0"));
    TForm1 form;
    form.show();
    return app.exec();
}
