// Drawing that the browser build does not do yet: circles, ellipses,
// polygons, Bézier curves, slanted lines and resized pictures wait for the
// library's own rasterizers. The emulation draws some of them on its canvas with other
// pixels than the desktop's; a program that calls one stops with this
// message instead (shown on its page).
var PIQNotYet = {};
['circleColor', 'filledCircleColor', 'ellipseColor', 'filledEllipseColor', 'polygonColor',
 'filledPolygonColor', 'bezierColor', 'lineColor', 'zoomSurface'].forEach(function (name) {
  PIQNotYet[name] = new Function('abort("' + name + ': this drawing is not available in the browser build yet");');
});
mergeInto(LibraryManager.library, PIQNotYet);
