@echo off
rem Construit un programme de ce dossier avec PIQ et un compilateur MinGW
rem (gcc dans le PATH, voir LISEZMOI.txt).
rem   build.bat                construit mon_programme.c en mon_programme.exe
rem   build.bat mon_dessin     construit mon_dessin.c en mon_dessin.exe
setlocal
cd /d "%~dp0"
set "NOM=%~1"
if "%NOM%"=="" set "NOM=mon_programme"
if not exist "%NOM%.c" (
  echo Le fichier %NOM%.c n'existe pas dans ce dossier.
  exit /b 1
)
where gcc >nul 2>nul
if errorlevel 1 (
  echo gcc est introuvable : installez MinGW-w64 ^(voir LISEZMOI.txt^) et ajoutez son dossier bin au PATH.
  exit /b 1
)
gcc -Wall -Wextra -O2 -o "%NOM%.exe" "%NOM%.c" -I"..\include\piq" -I"..\include" -L"..\lib" -lpiq_main -lpiq -lSDL
if errorlevel 1 (
  echo La construction de %NOM%.c a echoue : lisez le premier message d'erreur ci-dessus.
  exit /b 1
)
rem Les DLL de PIQ et de SDL, a cote du programme.
copy /y "..\programmes\*.dll" . >nul
echo %NOM%.exe est construit. Lancez-le : %NOM%.exe
